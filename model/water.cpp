#include "model/water.h"

#include "model/errors.h"

namespace torotare {

namespace {

// Tanaka et al.'s coefficients (t in °C, ρ in kg/m³).
constexpr long double A1 = -3.983035L, A2 = 301.797L, A3 = 522528.9L, A4 = 69.34881L, A5 = 999.974950L;

long double Tanaka(long double t) { return A5 * (1 - (t + A1) * (t + A1) * (t + A2) / (A3 * (t + A4))); }

// Kell's formula on ITS-90 (Bettin and Spieweck).
long double Kell(long double t) {
  const long double numerator =
      999.83952L +
      t * (16.952577L + t * (-7.9905127e-3L + t * (-46.241757e-6L + t * (105.84601e-9L + t * -281.03006e-12L))));
  return numerator / (1 + 16.887236e-3L * t);
}

constexpr long double TanakaLimitC = 40;

} // namespace

double WaterDensityKgPerM3(double temperatureC) {
  if (!(temperatureC >= MinWaterTemperatureC && temperatureC <= MaxWaterTemperatureC))
    throw ECalibrationInput("The water's temperature must be from 0 to 100 °C");
  const long double t = temperatureC;
  if (t <= TanakaLimitC)
    return static_cast<double>(Tanaka(t));
  return static_cast<double>(Kell(t) * (Tanaka(TanakaLimitC) / Kell(TanakaLimitC)));
}

double LitresOfWaterWeighedInAir(double kilograms, double temperatureC, double airKgPerM3) {
  const long double water = WaterDensityKgPerM3(temperatureC);
  const long double cubicMetres =
      kilograms * (1 - static_cast<long double>(airKgPerM3) / WeightDensityKgPerM3) / (water - airKgPerM3);
  return static_cast<double>(cubicMetres * 1000);
}

} // namespace torotare
