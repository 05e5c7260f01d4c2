#pragma once

namespace torotare {

// The steel shell grows with its temperature, and the cavity with it. The
// liquid's own expansion is the business of whoever fills the tank, not of
// the tank's table.
struct TShellExpansion {
  double ReferenceTemperatureC = 20;   // the temperature the table is stated at
  double LinearExpansionPerK = 12e-6;  // α, carbon steel
};

// V(T) / V(T_ref) = 1 + 3α·(T − T_ref): a uniform shell scales every length
// by 1 + α·ΔT and the cavity's volume by its cube, to first order in α·ΔT,
// which is below 10⁻³ for steel over any temperature a tank meets.
//
// Raises ECalibrationInput for a temperature or coefficient that is not a
// finite number, a temperature (either) below absolute zero, and a factor of
// 0 or less or beyond a double (a coefficient so large that the linear law
// says the cavity vanishes or grows without bound).
double ShellVolumeFactor(const TShellExpansion& shell, double temperatureC);

} // namespace torotare
