#include "model/level_for_volume.h"
#include "model/tank.h"
#include "model/volume.h"
#include "model/draw_budget.h"
#include "model/water.h"
#include "model/water_draw.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace torotare {
namespace {

using testing::ProfileWith;

// A laboratory's readings of a tank that holds K times the computed volume,
// read on a gauge whose zero lies δ above the floor (the level is the
// reading + δ), with an optional relative error per point.
std::vector<TWaterDrawPoint> Readings(const TCavityProfile& profile, double factor, double offsetMm,
                                      std::vector<double> levels, double (*error)(std::size_t) = nullptr) {
  std::vector<TWaterDrawPoint> points;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const double litres = factor * VolumeAtLevel(profile, levels[i] + offsetMm) * 1e-6;
    points.push_back({levels[i], litres * (1 + (error ? error(i) : 0))});
  }
  return points;
}

std::vector<double> Levels(double from, double to, double step) {
  std::vector<double> levels;
  for (double level = from; level <= to + 1e-9; level += step)
    levels.push_back(level);
  return levels;
}

// A tank of K = 1.012 at 20 °C drawn with water at 40 °C (weighed, each
// point at its own temperature) or at 5 °C (litres, one draw temperature):
// the cavity then is K·(1 + α·ΔT)³ times the drawing's, and the fit takes the
// shell's share out, so K is the tank at 20 °C and the fitted litres are
// stated at the draw's temperature beside the measured ones.
TEST(WaterDraw, ReducesTheDrawToTheReferenceTemperature) {
  const TCavityProfile tank = ProfileWith(77, 80);
  const double k = 1.012, offset = 1.5;
  const auto grown = [](double t) { return std::pow(1 + 12e-6 * (t - 20), 3); };
  TDrawMeasurement weighed;
  weighed.Quantity = TDrawQuantity::Kilograms;
  for (const double level : Levels(10, 190, 10)) {
    const double t = 39 + level / 100; // warming a little as it fills
    const double litres = k * grown(t) * VolumeAtLevel(tank, level + offset) * 1e-6;
    weighed.Readings.push_back({level, litres / LitresOfWaterWeighedInAir(1, t), 1, t});
  }
  const TWaterDrawConditions atReference;
  const TWaterDrawFit fit = FitWaterDraw(tank, DrawPoints(weighed, atReference), atReference);
  EXPECT_NEAR(fit.VolumeFactor, k, 1e-7);
  EXPECT_NEAR(fit.ZeroOffsetMm, offset, 1e-4);
  EXPECT_NEAR(fit.LowestTemperatureC, 39.1, 1e-12);
  EXPECT_NEAR(fit.HighestTemperatureC, 40.9, 1e-12);
  EXPECT_NEAR(fit.Points[5].FittedLitres, fit.Points[5].MeasuredLitres, 1e-6);

  TWaterDrawConditions cold;
  cold.DrawTemperatureC = 5;
  std::vector<TWaterDrawPoint> points = Readings(tank, k * grown(5), offset, Levels(10, 190, 10));
  const TWaterDrawFit litres = FitWaterDraw(tank, points, cold);
  EXPECT_NEAR(litres.VolumeFactor, k, 1e-7);
  // Without the draw's temperature the shell's contraction stays in K.
  EXPECT_NEAR(FitWaterDraw(tank, points).VolumeFactor, k * grown(5), 1e-7);
  cold.DrawTemperatureC = 101;
  EXPECT_THROW(FitWaterDraw(tank, points, cold), ETemperatureOutOfRange);
  points[3].TemperatureC = -1;
  cold.DrawTemperatureC.reset();
  EXPECT_THROW(FitWaterDraw(tank, points, cold), EWaterDraw);
}

TEST(WaterDraw, RecoversTheFactorAndTheGaugeOffset) {
  const TCavityProfile tank = ProfileWith(77, 80);
  std::vector<double> fromEmpty = Levels(5, 190, 5);
  fromEmpty.insert(fromEmpty.begin(), 0); // the empty tank, 0 litres: no part in the fit
  const struct {
    const char* Name;
    TCavityProfile Profile;
    double Factor, OffsetMm;
    std::vector<double> Levels;
  } cases[] = {
      {"default tank from empty", tank, 1.012, 1.5, fromEmpty},
      {"gauge reading high", tank, 0.97, -2.5, Levels(5, 195, 2.5)},
      {"flat floor", ProfileWith(150, 80), 1.012, 1.5, Levels(2, 190, 4)},
      {"straight wall only", tank, 1.012, 1.5, Levels(62, 135, 7)},
      {"two points", tank, 1.012, 1.5, {30, 150}},
      {"round section", ProfileWith(0, 0), 1.03, 4, Levels(10, 180, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TWaterDrawPoint> points = Readings(c.Profile, c.Factor, c.OffsetMm, c.Levels);
    if (c.Levels.front() == 0)
      points.front().Litres = 0;
    const TWaterDrawFit fit = FitWaterDraw(c.Profile, points);
    EXPECT_NEAR(fit.VolumeFactor, c.Factor, 1e-4);
    EXPECT_NEAR(fit.ZeroOffsetMm, c.OffsetMm, 0.01);
    EXPECT_LT(fit.LargestDeviationPercent, 1e-6);
    EXPECT_TRUE(fit.Passes);
    ASSERT_EQ(fit.Points.size(), points.size());
    EXPECT_EQ(fit.UsedPoints, points.size() - (c.Levels.front() == 0 ? 1 : 0));
    EXPECT_EQ(fit.Points.front().ResidualPercent.has_value(), c.Levels.front() != 0);
  }
}

double Alternating(std::size_t i) { return i % 2 ? 0.001 : -0.001; }
double OneOutlier(std::size_t i) { return i == 7 ? 0.01 : 0; }

TEST(WaterDraw, JudgesTheLargestDeviationAgainstTheLimit) {
  const TCavityProfile tank = ProfileWith(77, 80);
  const std::vector<TWaterDrawPoint> noisy = Readings(tank, 1.012, 1.5, Levels(5, 190, 5), Alternating);

  const TWaterDrawFit fit = FitWaterDraw(tank, noisy);
  // ±0.1 % on alternate points moves the fit little and leaves about 0.1 %.
  EXPECT_NEAR(fit.VolumeFactor, 1.012, 1e-3);
  EXPECT_NEAR(fit.ZeroOffsetMm, 1.5, 0.2);
  EXPECT_GT(fit.LargestDeviationPercent, 0.05);
  EXPECT_LT(fit.LargestDeviationPercent, 0.2);
  EXPECT_TRUE(fit.Passes);
  EXPECT_FALSE(FitWaterDraw(tank, noisy, 0.05).Passes);

  for (const TWaterDrawResidual& point : fit.Points) {
    EXPECT_DOUBLE_EQ(point.ResidualLitres, point.MeasuredLitres - point.FittedLitres);
    EXPECT_DOUBLE_EQ(*point.ResidualPercent, 100 * point.ResidualLitres / point.MeasuredLitres);
  }

  // One reading 1 % off fails the default ±0.4 % and is the one named.
  const TWaterDrawFit outlier = FitWaterDraw(tank, Readings(tank, 1.012, 1.5, Levels(5, 190, 5), OneOutlier));
  EXPECT_FALSE(outlier.Passes);
  EXPECT_EQ(outlier.LargestDeviationPoint, 7u);
  EXPECT_GT(*outlier.Points[7].ResidualPercent, 0.9);
}

TEST(WaterDraw, OneLevelFitsTheFactorAlone) {
  const TCavityProfile tank = ProfileWith(77, 80);
  const double computed = VolumeAtLevel(tank, 100) * 1e-6;

  const TWaterDrawPoint single[] = {{0, 0}, {100, 23}};
  const TWaterDrawFit one = FitWaterDraw(tank, single);
  EXPECT_EQ(one.ZeroOffsetMm, 0);
  EXPECT_NEAR(one.VolumeFactor, 23 / computed, 1e-15);
  EXPECT_NEAR(one.Points[1].ResidualLitres, 0, 1e-12);
  EXPECT_EQ(one.UsedPoints, 1u);

  // Two readings at one level: the factor of their mean.
  const TWaterDrawPoint twice[] = {{100, 22.9}, {100, 23.1}};
  const TWaterDrawFit same = FitWaterDraw(tank, twice);
  EXPECT_EQ(same.ZeroOffsetMm, 0);
  EXPECT_NEAR(same.VolumeFactor, 23 / computed, 1e-12);
}

TEST(WaterDraw, RefusesPointsNamingTheirColumn) {
  const TCavityProfile tank = ProfileWith(77, 80); // 197 mm tall
  using enum TWaterDrawColumn;
  const struct {
    std::vector<TWaterDrawPoint> Points;
    std::optional<std::size_t> Point;
    std::optional<TWaterDrawColumn> Column;
    const char* Message;
  } cases[] = {
      {{}, std::nullopt, std::nullopt, "The water draw has no points"},
      {{{0, 0}, {10, 0.0005}}, std::nullopt, std::nullopt, "The water draw has no point that holds a millilitre or more"},
      {{{10, 1}, {-0.5, 2}}, 1, Level, "The level lies below the cavity's floor"},
      {{{10, 1}, {197.01, 50}}, 1, Level, "The level lies above the top of the cavity"},
      {{{NAN, 1}}, 0, Level, "The level is not a number"},
      {{{10, -1}}, 0, Litres, "A volume cannot be negative"},
      {{{10, INFINITY}}, 0, Litres, "The volume is not a number"},
      {{{10, 1}, {20, 2}, {30, 2}}, 2, Litres, "The volume does not increase from the previous point"},
      {{{10, 1}, {20, 3}, {15, 4}}, 2, Level, "The level falls below the previous point's"},
      {{{0, 0}, {0, 1}}, 1, Level, "Points at the cavity's floor alone cannot fix the volume factor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      FitWaterDraw(tank, c.Points);
      ADD_FAILURE() << "no error";
    } catch (const EWaterDraw& e) {
      EXPECT_EQ(e.GetMessage(), c.Message);
      EXPECT_EQ(e.Point, c.Point);
      EXPECT_EQ(e.Column, c.Column);
    }
  }
  const TWaterDrawPoint fine[] = {{100, 23}};
  EXPECT_THROW(FitWaterDraw(tank, fine, -0.1), ECalibrationInput);
  EXPECT_THROW(FitWaterDraw(ProfileWith(77, 80, 4), fine), EEmptyCavity);
}

TEST(WaterDraw, WeighedPointsBlameTheirColumn) {
  EXPECT_NEAR(WeighedLitres(0, 20), 0, 0);
  const struct {
    double Kilograms, TemperatureC;
    TWaterDrawColumn Column;
  } cases[] = {
      {-1, 20, TWaterDrawColumn::Kilograms},
      {NAN, 20, TWaterDrawColumn::Kilograms},
      {10, -1, TWaterDrawColumn::Temperature},
      {10, 100.5, TWaterDrawColumn::Temperature},
      {10, NAN, TWaterDrawColumn::Temperature},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.TemperatureC);
    try {
      WeighedLitres(c.Kilograms, c.TemperatureC);
      ADD_FAILURE() << "no error";
    } catch (const EWaterDraw& e) {
      EXPECT_EQ(e.Column, c.Column);
      EXPECT_FALSE(e.Point.has_value());
    }
  }
}

} // namespace
} // namespace torotare
