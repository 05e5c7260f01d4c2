#include "model/lpg_density.h"
#include "model/lpg_tank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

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

// The saturated vapours. Propane against its paper's own ancillary equation
// for the vapour, ln(ρ''/ρc) = Σ Nᵢ θ^tᵢ with N = −2.4887, −5.1069, −12.174,
// −30.495, −52.192, −134.89 and t = 0.3785, 1.07, 2.7, 5.5, 10, 20 (Lemmon,
// McLinden, Wagner 2009), a fit to within about 0.1 %; both fluids, where
// their vapour is dilute, against a vapour that knows nothing of either
// equation of state: Lee and Kesler's vapour pressure (AIChE J. 21 (1975)
// 510) and Abbott's second virial coefficient (Smith, Van Ness, Abbott),
// from the critical point and acentric factor alone, within 2 %.
TEST(LpgDensity, PublishedVapourDensities) {
  for (double celsius : {-40.0, -10.0, 15.0, 37.5, 60.0}) {
    const double theta = 1 - (celsius + 273.15) / 369.89;
    const double ancillary = 220.4781 * std::exp(-2.4887 * std::pow(theta, 0.3785) - 5.1069 * std::pow(theta, 1.07) -
                                                 12.174 * std::pow(theta, 2.7) - 30.495 * std::pow(theta, 5.5) -
                                                 52.192 * std::pow(theta, 10.0) - 134.89 * std::pow(theta, 20.0));
    EXPECT_NEAR(PropaneVapourDensity(celsius) * 1000 / ancillary, 1, 0.001) << celsius;
  }
  const struct {
    const char* Name;
    double (*Density)(double);
    double Celsius, CriticalK, CriticalPa, Acentric, KgPerMol;
  } dilute[] = {
      {"propane", PropaneVapourDensity, -40, 369.89, 4.2512e6, 0.1521, 0.04409562},
      {"propane", PropaneVapourDensity, 0, 369.89, 4.2512e6, 0.1521, 0.04409562},
      {"n-butane", ButaneVapourDensity, 0, 425.125, 3.796e6, 0.201, 0.0581222},
      {"n-butane", ButaneVapourDensity, 25, 425.125, 3.796e6, 0.201, 0.0581222},
  };
  for (const auto& c : dilute) {
    SCOPED_TRACE(::testing::Message() << c.Name << " at " << c.Celsius);
    const double T = c.Celsius + 273.15, Tr = T / c.CriticalK, R = 8.314462;
    const double f0 = 5.92714 - 6.09648 / Tr - 1.28862 * std::log(Tr) + 0.169347 * std::pow(Tr, 6);
    const double f1 = 15.2518 - 15.6875 / Tr - 13.4721 * std::log(Tr) + 0.43577 * std::pow(Tr, 6);
    const double p = c.CriticalPa * std::exp(f0 + c.Acentric * f1);
    const double B = (0.083 - 0.422 / std::pow(Tr, 1.6) + c.Acentric * (0.139 - 0.172 / std::pow(Tr, 4.2))) * R *
                     c.CriticalK / c.CriticalPa;
    const double rho = p * c.KgPerMol / ((1 + B * p / (R * T)) * R * T);
    EXPECT_NEAR(c.Density(c.Celsius) * 1000 / rho, 1, 0.02);
  }
  // A mixture's vapour by the liquid's rule.
  const double mixture = VapourDensity(MixtureWithPropanePercent(60), 15);
  EXPECT_NEAR(1 / mixture, 0.6 / PropaneVapourDensity(15) + 0.4 / ButaneVapourDensity(15), 1e-9);
  EXPECT_EQ(VapourDensity(Propane, 15), PropaneVapourDensity(15));
}

// The liquid-full temperature in the real tank, against the figures:
// propane filled to 80 % at −40 °C becomes full of liquid at 42.63 °C in a
// rigid tank (as before), 43.40 °C with carbon steel's shell (12·10⁻⁶ /K),
// 42.34 °C with the vapour's mass, 43.11 °C with both; to 95 % at 15 °C,
// 31.38 °C and 31.56 °C with the shell. (The issue took the shell's growth
// from filling as 1 + 3α·ΔT; the program's factor is the ratio of the
// certificate's 1 + 3α·(T − 20 °C) at both ends, which differs by 0.005 K.)
TEST(LpgDensity, LiquidFullInTheRealTank) {
  const std::optional<TShellExpansion> rigid, steel = TShellExpansion{};
  const struct {
    double FillCelsius, Fraction;
    std::optional<TShellExpansion> Shell;
    bool Vapour;
    double Celsius;
  } cases[] = {
      {-40, 0.8, rigid, false, 42.63}, {-40, 0.8, steel, false, 43.40}, {-40, 0.8, rigid, true, 42.34},
      {-40, 0.8, steel, true, 43.11},  {15, 0.95, rigid, false, 31.38}, {15, 0.95, steel, false, 31.56},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.FillCelsius << " °C, " << c.Fraction << ", shell " << c.Shell.has_value()
                                      << ", vapour " << c.Vapour);
    const std::optional<double> full = LiquidFullCelsius(Propane, c.FillCelsius, c.Fraction, {c.Shell, c.Vapour});
    ASSERT_TRUE(full);
    EXPECT_NEAR(*full, c.Celsius, 0.0075);
    // There, the liquid's mass in the grown tank is the mass filled.
    const double grown = c.Shell ? ShellVolumeFactor(*c.Shell, *full) / ShellVolumeFactor(*c.Shell, c.FillCelsius) : 1;
    const double filled = c.Fraction * PropaneLiquidDensity(c.FillCelsius) +
                          (c.Vapour ? (1 - c.Fraction) * PropaneVapourDensity(c.FillCelsius) : 0);
    EXPECT_NEAR(PropaneLiquidDensity(*full) * grown, filled, 1e-9);
  }
  // A rigid tank without the vapour is the liquid alone, as before.
  EXPECT_EQ(LiquidFullCelsius(Butane, 10, 0.9, {std::nullopt, false}), LiquidFullCelsius(Butane, 10, 0.9));
  EXPECT_FALSE(LiquidFullCelsius(Propane, 15, 0.8, {}));
  EXPECT_THROW(LiquidFullCelsius(Propane, 15, 0, {}), EProductInput);
}

// The full tank's mass and the mass at the fill limit: the default tank's
// 44.522 l and its 80 %, of a liquid of 0.5 kg/l.
TEST(LpgDensity, TankMass) {
  const TTankMass mass = TankMass(44.5217e6, 80, 0.5);
  EXPECT_DOUBLE_EQ(mass.FullKg, 22.26085);
  EXPECT_EQ(mass.FullGrams, 22261);
  EXPECT_DOUBLE_EQ(mass.FillLimitKg, 17.80868);
  EXPECT_EQ(mass.FillLimitGrams, 17809);
  EXPECT_THROW(TankMass(1e6, 80, 0), EProductInput);
  EXPECT_THROW(TankMass(1e6, 101, 0.5), EProductInput);
}

} // namespace
} // namespace torotare
