#include "model/errors.h"
#include "model/fill_level.h"
#include "model/level_for_volume.h"
#include "model/tare_table.h"
#include "model/volume.h"
#include "model/volume_curve.h"
#include "model/volume_tables.h"
#include "model_fixtures.h"
#include "tilt_reference.h"

#include <gtest/gtest.h>

#include <vector>

namespace torotare {
namespace {

const TCavityProfile Default = MakeCavityProfile(testing::DefaultDimensions());

TVolumeCurve Calibrated(double factor, double offsetMm) {
  TVolumeCurve curve = LevelCurve(Default);
  curve.VolumeFactor = factor;
  curve.ZeroOffsetMm = offsetMm;
  return curve;
}

TVolumeCurve Tilted(double tiltDeg, double towardDeg) {
  TVolumeCurve curve = LevelCurve(Default);
  curve.Mounting = TTiltSetting{tiltDeg, towardDeg, MidWidthRadius(Default)};
  return curve;
}

// The plain curve is the cavity's own volume, so every table through it is
// the table as it always was: the recorded tables hold them bit for bit.
TEST(VolumeCurve, PlainIsTheLevelTankItself) {
  const TVolumeCurve plain = LevelCurve(Default);
  for (double level : {-1.0, 0.0, 5.0, 59.1, 100.0, 150.62, 197.0, 300.0})
    EXPECT_EQ(CurveVolumeMm3(plain, level), VolumeAtLevel(Default, level)) << level;
  EXPECT_EQ(CurveLevelForVolume(plain, 2e7), LevelForVolume(Default, 2e7));
  EXPECT_EQ(CurveTotalMm3(plain), CavityTotal(Default));
  const TReadingRange range = CurveRange(plain);
  EXPECT_EQ(range.EmptyMm, 0);
  EXPECT_EQ(range.FullMm, Default.Height);
  // A mounting at tilt 0 changes nothing, wherever the gauge stands.
  EXPECT_TRUE(IsPlain(Tilted(0, 90)));
}

// The factor and offset of a water draw: V(L) = K·V(L + δ), checked against
// the level tank's own volume at the shifted level.
TEST(VolumeCurve, ACalibrationScalesAndShiftsTheReading) {
  const TVolumeCurve curve = Calibrated(1.012, 1.5);
  for (double reading : {0.0, 20.0, 100.0, 190.0})
    EXPECT_NEAR(CurveVolumeMm3(curve, reading), 1.012 * VolumeAtLevel(Default, reading + 1.5), 1e-6) << reading;
  EXPECT_NEAR(CurveTotalMm3(curve), 1.012 * CavityTotal(Default), 1e-6);
  // The tank is full when the true level reaches the height: the gauge then
  // reads 1.5 mm less, and it already holds some liquid at its zero.
  const TReadingRange range = CurveRange(curve);
  EXPECT_DOUBLE_EQ(range.EmptyMm, -1.5);
  EXPECT_DOUBLE_EQ(range.FullMm, Default.Height - 1.5);
  for (double litres : {0.5, 10.0, 30.0, 44.0}) {
    const double reading = CurveLevelForVolume(curve, litres * 1e6);
    EXPECT_NEAR(CurveVolumeMm3(curve, reading), litres * 1e6, 1e-3) << litres;
  }
  EXPECT_EQ(CurveLevelForVolume(curve, CurveTotalMm3(curve)), range.FullMm);
  EXPECT_THROW(CurveLevelForVolume(curve, CurveTotalMm3(curve) * 1.01), EVolumeOutOfRange);
  EXPECT_THROW(CurveLevelForVolume(curve, -1), EVolumeOutOfRange);
}

// The tare table of a tilted tank keeps the gauge's own scale: rows at 0, 5,
// … mm and the height, each with what the tilted tank holds at that reading;
// at tilt 0 the level tank's rows, bit for bit, wherever the gauge stands.
TEST(VolumeCurve, TablesReadTheTankThroughTheCurve) {
  TTareTable level(Default);
  TTareTable flat(Tilted(0, 90));
  while (!level.Done()) {
    ASSERT_FALSE(flat.Done());
    const TTareRow a = level.Next(), b = flat.Next();
    EXPECT_EQ(a.Number, b.Number);
    EXPECT_EQ(a.LevelMm, b.LevelMm);
    EXPECT_EQ(a.Millilitres, b.Millilitres);
    EXPECT_EQ(a.Litres, b.Litres);
  }
  EXPECT_TRUE(flat.Done());

  const TVolumeCurve tilted = Tilted(10, 180);
  TTareTable table(tilted);
  ASSERT_EQ(table.RowCount(), 41);
  std::vector<double> levels;
  while (!table.Done()) {
    const TTareRow row = table.Next();
    levels.push_back(row.LevelMm);
    // Every fifth row against the column-by-column sum: the millilitre.
    if (row.Number % 5 == 1) {
      EXPECT_NEAR(static_cast<double>(row.Millilitres),
                  testing::ReferenceTiltedVolume(Default, 10, 180, MidWidthRadius(Default), row.LevelMm) * 1e-3, 0.51)
          << row.LevelMm;
    }
  }
  EXPECT_EQ(levels.front(), 0);
  EXPECT_EQ(levels.back(), 197);

  const TVolumeCurve calibrated = Calibrated(0.99, -2);
  TGaugeTable gauge(calibrated, 4);
  for (int i = 0; !gauge.Done(); ++i) {
    const TGaugeRow row = gauge.Next();
    EXPECT_EQ(row.Millilitres, MillilitresOf(CurveVolumeMm3(calibrated, Default.Height * i / 4))) << i;
  }
  // By volume, the last row is the full tank at the reading that first holds it.
  TVolumeStepTable byVolume(calibrated, 10);
  TTareRow last;
  while (!byVolume.Done())
    last = byVolume.Next();
  EXPECT_EQ(last.Millilitres, MillilitresOf(CurveTotalMm3(calibrated)));
  EXPECT_EQ(last.LevelMm, RoundToHundredth(Default.Height + 2));

  const TFillLevel fill = FillLevelAtPercent(calibrated, 80);
  EXPECT_NEAR(CurveVolumeMm3(calibrated, fill.LevelMm), 0.8 * CurveTotalMm3(calibrated), 2e3);
}

// Off the gauge's scale: on a tilted tank the low side holds liquid before
// the gauge reads 0 and the high side's pocket is still empty when it reads
// the full height; a gauge set below its true zero reads 0 over liquid too.
TEST(VolumeCurve, WhatTheTankHoldsOffTheScale) {
  const double total = CavityTotal(Default);
  const TOffScale level = OffScale(LevelCurve(Default));
  EXPECT_EQ(level.HeldAtZeroMm3, 0);
  EXPECT_EQ(level.AboveFullMm3, 0);
  EXPECT_EQ(OffScale(Tilted(0, 45)).HeldAtZeroMm3, 0);

  const double gauge = MidWidthRadius(Default);
  for (double toward : {0.0, 180.0}) {
    SCOPED_TRACE(toward);
    const TVolumeCurve curve = Tilted(10, toward);
    const TOffScale off = OffScale(curve);
    EXPECT_NEAR(off.HeldAtZeroMm3, testing::ReferenceTiltedVolume(Default, 10, toward, gauge, 0),
                testing::ReferenceToleranceMm3);
    EXPECT_NEAR(off.AboveFullMm3, total - testing::ReferenceTiltedVolume(Default, 10, toward, gauge, Default.Height),
                testing::ReferenceToleranceMm3);
    EXPECT_EQ(off.Range.EmptyMm, TiltedLevelRange(Default, *curve.Mounting).EmptyMm);
  }
  // The gauge on the high side reads 0 over litres; on the low side it reads
  // full under an empty pocket.
  EXPECT_GT(OffScale(Tilted(10, 180)).HeldAtZeroMm3, 1e6);
  EXPECT_GT(OffScale(Tilted(10, 0)).AboveFullMm3, 1e6);

  // A zero offset of +1.5 mm: the true level is 1.5 mm at the reading 0.
  const TOffScale raised = OffScale(Calibrated(1, 1.5));
  EXPECT_DOUBLE_EQ(raised.HeldAtZeroMm3, VolumeAtLevel(Default, 1.5));
  EXPECT_EQ(raised.AboveFullMm3, 0);
  const TOffScale lowered = OffScale(Calibrated(1.01, -2));
  EXPECT_EQ(lowered.HeldAtZeroMm3, 0);
  EXPECT_NEAR(lowered.AboveFullMm3, 1.01 * (total - VolumeAtLevel(Default, Default.Height - 2)), 1e-3);
}

} // namespace
} // namespace torotare
