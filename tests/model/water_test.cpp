#include "model/errors.h"
#include "model/shell_expansion.h"
#include "model/water.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torotare {
namespace {

// Tanaka et al., Metrologia 38 (2001) 301, the recommended table of the
// density of SMOW, printed to 0.0001 kg/m³: the formula must round to it.
TEST(WaterDensity, MatchesTanakasTable) {
  const struct {
    double TemperatureC, TableKgPerM3;
  } table[] = {{4, 999.9749}, {20, 998.2067}, {40, 992.2152}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.TemperatureC);
    EXPECT_NEAR(WaterDensityKgPerM3(row.TemperatureC), row.TableKgPerM3, 0.00005);
  }
}

// Above 40 °C: the densities of air-free water at 101.325 kPa tabulated from
// IAPWS-95 (CRC Handbook of Chemistry and Physics, "Properties of water in
// the range 0–100 °C"), to 0.01 kg/m³. Tanaka's formula carried on past its
// range would miss 100 °C by 0.23 kg/m³.
TEST(WaterDensity, MatchesIapwsAbove40AndMeetsTanakaAt40) {
  const struct {
    double TemperatureC, TableKgPerM3;
  } table[] = {{60, 983.20}, {80, 971.79}, {100, 958.35}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.TemperatureC);
    EXPECT_NEAR(WaterDensityKgPerM3(row.TemperatureC), row.TableKgPerM3, 0.01);
  }
  EXPECT_NEAR(WaterDensityKgPerM3(std::nextafter(40.0, 41.0)), WaterDensityKgPerM3(40), 1e-9);
}

// The litres a gram of water weighed in air stands for, the Z factor of
// ISO 8655-6 (Table A.1, 101.3 kPa), printed to 0.0001 ml/g.
TEST(WaterDensity, WeighingInAirGivesTheZFactor) {
  const struct {
    double TemperatureC, MillilitresPerGram;
  } table[] = {{15, 1.0020}, {20, 1.0029}, {22, 1.0033}, {25, 1.0040}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.TemperatureC);
    // 1000 kg read on the balance: litres per kilogram = ml per gram.
    EXPECT_NEAR(LitresOfWaterWeighedInAir(1000, row.TemperatureC) / 1000, row.MillilitresPerGram, 0.00005);
  }
}

TEST(WaterDensity, RefusesTemperaturesOutside0To100) {
  for (double t : {-0.01, 100.01, double(NAN), double(INFINITY)}) {
    SCOPED_TRACE(t);
    EXPECT_THROW(WaterDensityKgPerM3(t), ECalibrationInput);
  }
  EXPECT_NO_THROW(WaterDensityKgPerM3(0));
  EXPECT_NO_THROW(WaterDensityKgPerM3(100));
}

// A uniform shell scales every length by 1 + αΔT, so the cavity by its cube,
// exactly (1.6 % apart from the first order 1 + 3αΔT at αΔT = 0.08).
TEST(ShellExpansion, TheCubeOfTheGrownLength) {
  const struct {
    TShellExpansion Shell;
    double TemperatureC, Expected;
  } cases[] = {
      {{}, 20, 1},
      {{}, 70, 1.001801080216},   // 1.0006³, by hand
      {{}, -30, 0.998201079784},  // 0.9994³
      {{15, 17e-6}, 15, 1},       // stainless steel at its own reference
      {{15, 17e-6}, 45, 1.001530780433}, // 1.00051³
      {{20, 1e-3}, 100, 1.259712},       // 1.08³: the first order says 1.24
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.TemperatureC);
    EXPECT_NEAR(ShellVolumeFactor(c.Shell, c.TemperatureC), c.Expected, 1e-12);
  }
}

TEST(ShellExpansion, RefusesTemperaturesNoTankMeetsNamingWhich) {
  using enum TTemperatureQuantity;
  const struct {
    TShellExpansion Shell;
    double TemperatureC;
    TTemperatureQuantity Quantity;
    const char* Message;
  } cases[] = {
      {{}, 1e15, Shell, "The tank's temperature 1E15 °C is out of range: -60 to 100 °C"},
      {{}, 1e200, Shell, nullptr},
      {{}, -60.5, Shell, nullptr},
      {{}, NAN, Shell, "The tank's temperature is not a number: it must be from -60 to 100 °C"},
      {{-300, 12e-6}, 20, Reference, nullptr},
      {{101, 12e-6}, 20, Reference, "The reference temperature 101 °C is out of range: -60 to 100 °C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.TemperatureC);
    try {
      ShellVolumeFactor(c.Shell, c.TemperatureC);
      ADD_FAILURE() << "no error";
    } catch (const ETemperatureOutOfRange& e) {
      EXPECT_EQ(e.Quantity, c.Quantity);
      if (c.Message)
        EXPECT_EQ(e.GetMessage(), c.Message);
    }
  }
  EXPECT_NO_THROW(ShellVolumeFactor({}, -60));
  EXPECT_NO_THROW(ShellVolumeFactor({}, 100));
  // A coefficient that is no number, or shrinks a length to nothing.
  EXPECT_THROW(ShellVolumeFactor({20, NAN}, 30), ECalibrationInput);
  EXPECT_THROW(ShellVolumeFactor({20, 0.02}, -40), ECalibrationInput); // 1 + 0.02·(−60) < 0
}

} // namespace
} // namespace torotare
