#pragma once

namespace torotare {

// The laboratory's air, for the buoyancy of water weighed in it.
struct TAirConditions {
  double PressureHPa = 1013.25;
  double TemperatureC = 20;
  double HumidityPercent = 50; // relative humidity
};

// The ranges a laboratory's air is taken in: the formula's own (Picard et
// al. give it for 600 to 1100 hPa and 15 to 27 °C; its physics holds over
// this wider span to well below the buoyancy's resolution).
inline constexpr double MinAirPressureHPa = 600, MaxAirPressureHPa = 1100;
inline constexpr double MinAirTemperatureC = 0, MaxAirTemperatureC = 40;

// Density of moist air, kg/m³, by the CIPM-2007 formula (A. Picard, R. S.
// Davis, M. Gläser and K. Fujii, Metrologia 45 (2008) 149–155), with 400
// µmol/mol of CO₂: ρ = p·M_a/(Z·R·T)·(1 − x_v·(1 − M_v/M_a)), the vapour's
// mole fraction from the relative humidity, the enhancement factor and the
// saturation vapour pressure, Z the compressibility. The formula's own
// relative standard uncertainty is 22·10⁻⁶.
//
// Raises ECalibrationInput for a pressure outside MinAirPressureHPa …
// MaxAirPressureHPa or a humidity outside 0 … 100 %, and
// ETemperatureOutOfRange (Air) for a temperature outside MinAirTemperatureC
// … MaxAirTemperatureC; each not a number as well.
double MoistAirDensityKgPerM3(const TAirConditions& air);

} // namespace torotare
