#include "model/air_density.h"
#include "model/decision_rule.h"
#include "model/draw_budget.h"
#include "model/tank.h"
#include "model/volume.h"
#include "model/water.h"
#include "model/water_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace torotare {
namespace {

// Published and independent points of the CIPM-2007 air density:
// - 950 hPa, 20 °C, 50 % RH: 1.124 kg/m³, as the laboratory computed it;
// - dry air at 0 °C and 1013.25 hPa: 1.2929 kg/m³ (CRC Handbook, "density of
//   dry air"; its molar mass predates the 2007 argon, 6·10⁻⁵ lighter);
// - an ideal mixture of dry air (28.96546 g/mol) and vapour at Buck's (1981)
//   saturation pressure, 611.21·exp((18.678 − t/234.5)·t/(257.14 + t)) Pa,
//   without the enhancement and the compressibility (together 4·10⁻⁴ at
//   room conditions, so the agreement is to 6·10⁻⁴).
TEST(AirDensity, PublishedAndIndependentPoints) {
  EXPECT_NEAR(MoistAirDensityKgPerM3({950, 20, 50}), 1.124, 0.0005);
  EXPECT_NEAR(MoistAirDensityKgPerM3({1013.25, 0, 0}), 1.2929, 0.0003);
  for (const TAirConditions air : {TAirConditions{1013.25, 20, 50}, TAirConditions{900, 30, 80}, TAirConditions{1050, 10, 20}}) {
    const double t = air.TemperatureC, p = air.PressureHPa * 100;
    const double vapour = air.HumidityPercent / 100 * 611.21 * std::exp((18.678 - t / 234.5) * t / (257.14 + t));
    const double ideal = ((p - vapour) * 28.96546e-3 + vapour * 18.01528e-3) / (8.314472 * (t + 273.15));
    EXPECT_NEAR(MoistAirDensityKgPerM3(air), ideal, 6e-4 * ideal) << p << " Pa, " << t << " °C";
  }
  EXPECT_THROW(MoistAirDensityKgPerM3({500, 20, 50}), ECalibrationInput);
  EXPECT_THROW(MoistAirDensityKgPerM3({1013, 20, 101}), ECalibrationInput);
  EXPECT_THROW(MoistAirDensityKgPerM3({1013, 60, 50}), ETemperatureOutOfRange);
}

// A tank of square corners (positions 200, 200) holds A·L at a level L,
// A = π·(297.5² − 82.5²) mm², so a draw's fit K·A·(l + δ) is the straight
// line a + b·l of least squares, and its budget the textbook regression's,
// written out here by hand (GUM H.3): for the points' levels lᵢ, mean l̄ and
// Sxx = Σ(lᵢ − l̄)², the row at L is Σwᵢyᵢ with wᵢ = 1/n + (L − l̄)(lᵢ − l̄)/Sxx,
// the total b·H with wᵢ = H(lᵢ − l̄)/Sxx.
struct THandDraw {
  std::vector<double> Levels = {40, 80, 120, 160};
  std::vector<double> Litres = {10.505, 20.862, 31.241, 41.588};
  double Mean = 100, Sxx = 8000; // by hand
  double A = M_PI * (297.5 * 297.5 - 82.5 * 82.5) * 1e-6; // l/mm
  double H = 197;

  double Slope() const {
    double sum = 0;
    for (std::size_t i = 0; i < Levels.size(); ++i)
      sum += (Levels[i] - Mean) * Litres[i];
    return sum / Sxx;
  }
  double Intercept() const {
    double sum = 0;
    for (const double y : Litres)
      sum += y;
    return sum / Litres.size() - Slope() * Mean;
  }
  std::vector<double> Weights(double level, bool total) const {
    std::vector<double> w;
    for (const double l : Levels)
      w.push_back(total ? H * (l - Mean) / Sxx : 1.0 / Levels.size() + (level - Mean) * (l - Mean) / Sxx);
    return w;
  }
  double Scatter() const {
    double sum = 0;
    for (std::size_t i = 0; i < Levels.size(); ++i)
      sum += std::pow(Litres[i] - Intercept() - Slope() * Levels[i], 2);
    return std::sqrt(sum / (Levels.size() - 2));
  }
};

double SumOfSquares(const std::vector<double>& w) {
  double sum = 0;
  for (const double x : w)
    sum += x * x;
  return sum;
}

TEST(DrawBudget, AStandardMeasuresDrawByHand) {
  const THandDraw hand;
  const TCavityProfile profile = ProfileOf(MakeTank(600, 160, 202, 2.5, 200, 200));
  const double resolution = 1, measure = 0.004, thermometer = 0.1;
  for (const bool increments : {false, true}) {
    SCOPED_TRACE(increments ? "increments" : "running totals");
    TDrawMeasurement measurement;
    measurement.Increments = increments;
    for (std::size_t i = 0; i < hand.Levels.size(); ++i)
      measurement.Readings.push_back({hand.Levels[i], hand.Litres[i], increments ? static_cast<int>(i) + 1 : 1});
    const TWaterDrawConditions conditions;
    const TWaterDrawFit fit = FitWaterDraw(profile, DrawPoints(measurement, conditions), conditions);
    EXPECT_NEAR(fit.VolumeFactor * hand.A, hand.Slope(), 1e-9);
    const TWaterDrawUncertainty budget(profile, measurement, conditions,
                                       {.LevelResolutionMm = resolution, .MeasureLitres = measure,
                                        .ThermometerC = thermometer},
                                       fit);
    // Rows below the roof (L + δ < H, where the line holds), and the total.
    for (const double level : {30.0, 100.0, 180.0, -1.0}) {
      {
        const bool total = level < 0;
        SCOPED_TRACE(total ? "total" : std::to_string(level));
        const std::vector<double> w = hand.Weights(level, total);
        const double b = hand.Slope(), volume = total ? b * hand.H : hand.Intercept() + b * level;
        const double fitScatter = hand.Scatter() * std::sqrt(SumOfSquares(w));
        // The draw's readings through the fit, and the row's own reading.
        const double levelReading = b * std::sqrt(SumOfSquares(w) + (total ? 0 : 1)) * resolution / std::sqrt(12.0);
        double deliveries = 0; // Σᵢⱼ wᵢwⱼ·cov, cov = min(i, j) for increments
        for (std::size_t i = 0; i < w.size(); ++i)
          for (std::size_t j = 0; j < w.size(); ++j)
            deliveries += w[i] * w[j] * (increments ? std::min(i, j) + 1.0 : (i == j ? 1.0 : 0.0));
        const double delivered = std::sqrt(deliveries) * measure;
        // At the reference temperature the reduction 1/(1 + αΔT)³ moves every
        // litre by −3α per kelvin: the row by −3α·V.
        const double temperature = 3 * 12e-6 * volume * thermometer;
        const double expanded =
            2 * std::sqrt(fitScatter * fitScatter + levelReading * levelReading + delivered * delivered +
                          temperature * temperature);

        const TUncertaintyBudget u = total ? budget.OfTotal() : budget.AtReading(level);
        EXPECT_NEAR(u.VolumeLitres, volume, 1e-6);
        ASSERT_EQ(u.Rows.size(), 4u);
        EXPECT_EQ(u.DegreesOfFreedom, 2u);
        EXPECT_NEAR(u.Rows[0].ContributionLitres, fitScatter, 1e-6);
        EXPECT_NEAR(u.Rows[0].Value, hand.Scatter(), 1e-7);
        EXPECT_NEAR(u.Rows[1].ContributionLitres, levelReading, 1e-6);
        EXPECT_NEAR(u.Rows[2].ContributionLitres, delivered, 1e-6);
        EXPECT_NEAR(u.Rows[3].ContributionLitres, temperature, 1e-7);
        EXPECT_NEAR(u.ExpandedLitres, expanded, 1e-4); // goal: 1 ml
      }
    }
  }
}

// Water weighed at the reference temperature: a litre per kilogram of
// 1·(1 − ρa/8000)/(ρw − ρa)·1000, and the air moves every litre by the same
// share, (1 − ρw/8000)/((ρw − ρa)(1 − ρa/8000)) per kg/m³, so the row by that
// share of itself; the usual air is a rectangle of ±0.1 kg/m³.
TEST(DrawBudget, WeighedWaterByHand) {
  THandDraw hand;
  const double rhoW = WaterDensityKgPerM3(20), rhoA = 1.2;
  const double litresPerKg = (1 - rhoA / 8000) / (rhoW - rhoA) * 1000;
  TDrawMeasurement measurement;
  measurement.Quantity = TDrawQuantity::Kilograms;
  for (std::size_t i = 0; i < hand.Levels.size(); ++i)
    measurement.Readings.push_back({hand.Levels[i], hand.Litres[i] / litresPerKg, 1, 20.0});
  const TCavityProfile profile = ProfileOf(MakeTank(600, 160, 202, 2.5, 200, 200));
  const TWaterDrawConditions conditions;
  const TWaterDrawFit fit = FitWaterDraw(profile, DrawPoints(measurement, conditions), conditions);
  const TWaterDrawUncertainty budget(profile, measurement, conditions, {.BalanceKg = 0.002}, fit);
  const TUncertaintyBudget u = budget.AtReading(100);
  const std::vector<double> w = hand.Weights(100, false);
  const double volume = hand.Intercept() + hand.Slope() * 100;
  ASSERT_EQ(u.Rows.size(), 3u);
  EXPECT_EQ(u.Rows[1].Source, TBudgetSource::Balance);
  EXPECT_NEAR(u.Rows[1].ContributionLitres, std::sqrt(SumOfSquares(w)) * litresPerKg * 0.002, 1e-6);
  EXPECT_EQ(u.Rows[2].Source, TBudgetSource::AirDensity);
  const double perAir = (1 - rhoW / 8000) / ((rhoW - rhoA) * (1 - rhoA / 8000));
  EXPECT_NEAR(u.Rows[2].ContributionLitres, volume * perAir * 0.1 / std::sqrt(3.0), 2e-6);
}

// As many points as parameters: the fit passes through them, its scatter
// says nothing, and the budget says so.
TEST(DrawBudget, TwoPointsLeaveNoDegreesOfFreedom) {
  const TCavityProfile profile = ProfileOf(DefaultTank());
  TDrawMeasurement measurement;
  measurement.Readings = {{50, 10.1}, {150, 36.4}};
  const TWaterDrawConditions conditions;
  const TWaterDrawFit fit = FitWaterDraw(profile, DrawPoints(measurement, conditions), conditions);
  const TWaterDrawUncertainty budget(profile, measurement, conditions, {.LevelResolutionMm = 1}, fit);
  EXPECT_EQ(budget.DegreesOfFreedom(), 0u);
  const TUncertaintyBudget u = budget.AtReading(100);
  ASSERT_EQ(u.Rows.size(), 1u);
  EXPECT_EQ(u.Rows[0].Source, TBudgetSource::LevelReading);
}

// The decision rules on one draw whose points deviate by known shares, each
// point's U its level's from the budget: a point 0.3 % off with U 0.15 %
// passes the simple rule and is conditional under the guarded one.
TEST(DecisionRule, SimpleGuardedAndTheFitsThatProveNothing) {
  const TCavityProfile profile = ProfileOf(DefaultTank());
  TDrawMeasurement measurement;
  const double shares[] = {0, 0.003, -0.002, 0.0015, -0.0025, 0.001};
  for (int i = 0; i < 6; ++i) {
    const double level = 30 + 25 * i;
    measurement.Readings.push_back({level, VolumeAtLevel(profile, level) * 1e-6 * (1 + shares[i])});
  }
  TWaterDrawConditions conditions;
  const TWaterDrawFit fit = FitWaterDraw(profile, DrawPoints(measurement, conditions), conditions);
  const TWaterDrawUncertainty budget(profile, measurement, conditions, {.LevelResolutionMm = 0.5}, fit);
  const TDrawVerdict simple = JudgeWaterDraw(fit, TDecisionRule::Simple, &budget);
  const TDrawVerdict guarded = JudgeWaterDraw(fit, TDecisionRule::Guarded, &budget);
  EXPECT_EQ(simple.Verdict, TVerdict::Pass);
  ASSERT_EQ(guarded.Points.size(), 6u);
  int conditional = 0;
  for (const TPointVerdict& p : guarded.Points) {
    SCOPED_TRACE(p.Point);
    const double d = std::fabs(p.DeviationPercent), u = p.UncertaintyPercent;
    EXPECT_GT(u, 0);
    EXPECT_EQ(p.Verdict, d + u <= 0.4 ? TVerdict::Pass : d - u > 0.4 ? TVerdict::Fail : TVerdict::Conditional);
    conditional += p.Verdict == TVerdict::Conditional;
  }
  EXPECT_GT(conditional, 0);
  EXPECT_EQ(guarded.Verdict, TVerdict::Conditional);
  // Without a budget the guarded rule is the simple one.
  EXPECT_EQ(JudgeWaterDraw(fit, TDecisionRule::Guarded).Verdict, TVerdict::Pass);

  // Two points, two parameters: "pass: 0 %" proves nothing.
  TDrawMeasurement two;
  two.Readings = {measurement.Readings[1], measurement.Readings[4]};
  const TWaterDrawFit exact = FitWaterDraw(profile, DrawPoints(two, conditions), conditions);
  EXPECT_EQ(JudgeWaterDraw(exact, TDecisionRule::Simple).Verdict, TVerdict::CannotDecide);

  // A tank 62 % larger, read 34 mm low: the fit passes, the tank is not this one.
  TDrawMeasurement larger;
  for (int i = 0; i < 6; ++i) {
    const double level = 20 + 25 * i;
    larger.Readings.push_back({level, 1.62356 * VolumeAtLevel(profile, level - 34 > 0 ? level - 34 : 0) * 1e-6 + 0.01 * (i + 1)});
  }
  const TWaterDrawFit wrong = FitWaterDraw(profile, DrawPoints(larger, conditions), conditions);
  const TDrawVerdict notThis = JudgeWaterDraw(wrong, TDecisionRule::Simple);
  EXPECT_EQ(notThis.Verdict, TVerdict::NotThisTank);
  EXPECT_TRUE(notThis.FactorImplausible);
}

} // namespace
} // namespace torotare
