#include "model/errors.h"
#include "model/fill_level.h"
#include "model/level_for_volume.h"
#include "model/tare_table.h"
#include "model/tilted_tare_table.h"
#include "model/volume.h"
#include "model/volume_curve.h"
#include "model/volume_tables.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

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

TEST(VolumeCurve, TablesReadTheTankThroughTheCurve) {
  const TVolumeCurve tilted = Tilted(5, 0);
  TTareTable table(tilted);
  TTiltedTareTable reference(Default, *tilted.Mounting);
  ASSERT_EQ(table.RowCount(), reference.RowCount());
  while (!table.Done()) {
    const TTareRow row = table.Next(), expected = reference.Next();
    EXPECT_EQ(row.Millilitres, expected.Millilitres) << row.LevelMm;
    EXPECT_EQ(row.LevelMm, expected.LevelMm);
  }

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

} // namespace
} // namespace torotare
