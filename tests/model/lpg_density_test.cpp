#include "model/lpg_density.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torotare {
namespace {

// Published saturated liquid densities, kg/m³, against the embedded table
// (interpolated where the temperature is not a whole degree).
TEST(LpgDensity, PublishedValues) {
  const struct {
    const char* Source;
    double (*Density)(double);
    double Celsius;
    double KgPerM3;
    double Tolerance; // the last published digit, plus interpolation
  } cases[] = {
      // Lemmon, McLinden, Wagner, J. Chem. Eng. Data 54 (2009) 3141, Table A1.
      {"propane, Lemmon et al. Table A1", PropaneLiquidDensity, 50, 448.87, 0.005},
      // Bücker, Wagner, J. Phys. Chem. Ref. Data 35 (2006) 929, Table 44 (300 K).
      {"n-butane, Bücker and Wagner Table 44", ButaneLiquidDensity, 26.85, 570.68, 0.006},
      // GPA 2145, relative density 60 °F/60 °F, quoted to three digits (0.507 and
      // 0.584), times water's 999.016 kg/m³ at 60 °F.
      {"propane, GPA 2145 at 60 °F", PropaneLiquidDensity, 15.5556, 0.507 * 999.016, 0.5},
      {"n-butane, GPA 2145 at 60 °F", ButaneLiquidDensity, 15.5556, 0.584 * 999.016, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source);
    EXPECT_NEAR(c.Density(c.Celsius) * 1000, c.KgPerM3, c.Tolerance);
  }
}

// The propane paper's own ancillary equation for the saturated liquid,
// ρ'/ρc = 1 + 1.82205 θ^0.345 + 0.65802 θ^0.74 + 0.21109 θ^2.6 + 0.083973 θ^7.2
// with θ = 1 − T/369.89 K and ρc = 220.4781 kg/m³, is a fit of its own to
// within a few tenths of a per cent of the equation of state.
TEST(LpgDensity, PropaneFollowsThePublishedAncillaryEquation) {
  for (int celsius = -40; celsius <= 60; celsius += 5) {
    const double theta = 1 - (celsius + 273.15) / 369.89;
    const double ancillary = 220.4781 * (1 + 1.82205 * std::pow(theta, 0.345) + 0.65802 * std::pow(theta, 0.74) +
                                         0.21109 * std::pow(theta, 2.6) + 0.083973 * std::pow(theta, 7.2));
    EXPECT_NEAR(PropaneLiquidDensity(celsius) * 1000 / ancillary, 1, 0.002) << celsius;
  }
}

TEST(LpgDensity, MixturesAddVolumes) {
  const double propane = PropaneLiquidDensity(15), butane = ButaneLiquidDensity(15);
  EXPECT_EQ(LiquidDensity(Propane, 15), propane);
  EXPECT_EQ(LiquidDensity(Butane, 15), butane);
  // 0.6 kg of propane and 0.4 kg of butane, each taking its own volume: 1 kg
  // in 0.6/ρp + 0.4/ρb litres.
  const double litres = 0.6 / propane + 0.4 / butane;
  EXPECT_NEAR(LiquidDensity(MixtureWithPropanePercent(60), 15), 1 / litres, 1e-15);
  double previous = butane;
  for (int percent = 10; percent <= 100; percent += 10) {
    const double density = LiquidDensity(MixtureWithPropanePercent(percent), 15);
    EXPECT_LT(density, previous) << percent;
    previous = density;
  }
}

TEST(LpgDensity, Mass) {
  EXPECT_DOUBLE_EQ(MassKg(44.522e6, 0.5), 22.261);
  EXPECT_DOUBLE_EQ(MassKg(0, 0.5), 0);
  // The default tank's 80 % (35.617 l) of propane at 15 °C, to the gram.
  EXPECT_EQ(GramsOf(MassKg(35.617e6, PropaneLiquidDensity(15))), 18076);
  EXPECT_EQ(GramsOf(1.2346), 1235);
  EXPECT_EQ(GramsOf(0.0004), 0);
  EXPECT_THROW(GramsOf(1e20), EInvalidOp);
  for (double density : {0.0, -0.5, double(NAN), double(INFINITY)})
    EXPECT_THROW(MassKg(1e6, density), EProductInput) << density;
}

TEST(LpgDensity, RefusedInputs) {
  for (double celsius : {-40.001, 60.001, -273.0, double(NAN)})
    EXPECT_THROW(PropaneLiquidDensity(celsius), EProductInput) << celsius;
  EXPECT_NO_THROW(PropaneLiquidDensity(-40));
  EXPECT_NO_THROW(ButaneLiquidDensity(60));
  for (double percent : {-0.1, 100.1, double(NAN)})
    EXPECT_THROW(MixtureWithPropanePercent(percent), EProductInput) << percent;
  EXPECT_EQ(MixtureWithPropanePercent(0), Butane);
  EXPECT_EQ(MixtureWithPropanePercent(100), Propane);
  for (double fraction : {0.0, -0.8, 1.01, double(NAN)})
    EXPECT_THROW(LiquidFullCelsius(Propane, 15, fraction), EProductInput) << fraction;
  EXPECT_THROW(LiquidFullCelsius(Propane, 61, 0.8), EProductInput);
}

// Where the tank fills: the density there is the filling density times the
// fill fraction, within what a millikelvin changes.
TEST(LpgDensity, LiquidFullTemperature) {
  const struct {
    TLpgProduct Product;
    double FillCelsius;
    double Fraction;
  } within[] = {{Propane, 15, 0.85}, {Propane, -20, 0.8}, {Butane, 15, 0.92}, {MixtureWithPropanePercent(40), 0, 0.85}};
  for (const auto& c : within) {
    SCOPED_TRACE(c.FillCelsius);
    const std::optional<double> full = LiquidFullCelsius(c.Product, c.FillCelsius, c.Fraction);
    ASSERT_TRUE(full);
    EXPECT_GT(*full, c.FillCelsius);
    const double target = c.Fraction * LiquidDensity(c.Product, c.FillCelsius);
    EXPECT_GE(LiquidDensity(c.Product, *full - 0.001), target);
    EXPECT_LE(LiquidDensity(c.Product, std::min(*full + 0.001, LpgTableMaxCelsius)), target + 1e-12);
  }
  // Propane at 80 % and 15 °C, the usual filling, stays below full up to 60 °C.
  EXPECT_FALSE(LiquidFullCelsius(Propane, 15, 0.8));
  EXPECT_EQ(LiquidFullCelsius(Butane, 20, 1.0), 20);
}

} // namespace
} // namespace torotare
