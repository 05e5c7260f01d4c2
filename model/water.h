#pragma once

namespace torotare {

// The water of a calibration: 0 to 100 °C, the range a laboratory's
// thermometer column is accepted in.
inline constexpr double MinWaterTemperatureC = 0;
inline constexpr double MaxWaterTemperatureC = 100;

// Density of air-free water at 101 325 Pa, kg/m³, at a temperature in °C
// (ITS-90).
//
// 0 to 40 °C: the CIPM's formula of Tanaka et al., Metrologia 38 (2001)
// 301–309, for Standard Mean Ocean Water, ρ = a5·[1 − (t + a1)²·(t + a2) /
// (a3·(t + a4))].
//
// Above 40 °C that formula is an extrapolation that drifts off (−0.09 kg/m³
// at 80 °C, −0.23 at 100 °C, 2.5·10⁻⁴ of the volume), so there the shape of
// Kell's formula (J. Chem. Eng. Data 20 (1975) 97, valid to 150 °C, in its
// ITS-90 form by Bettin and Spieweck, PTB-Mitt. 100 (1990) 195) takes over,
// scaled by 3.4·10⁻⁶ to meet Tanaka's value at 40 °C: Kell's absolute level
// predates the SMOW measurements, his temperature dependence does not fall
// behind them. The density is continuous at 40 °C and within 0.01 kg/m³
// (10⁻⁵) of the values tabulated from IAPWS-95 up to 100 °C.
//
// Raises ECalibrationInput for a temperature outside 0 to 100 °C or not a
// number.
double WaterDensityKgPerM3(double temperatureC);

// The usual conditions of weighing in air: air of 1.2 kg/m³ and reference
// weights of 8000 kg/m³ (the conventional mass of OIML R 111).
inline constexpr double AirDensityKgPerM3 = 1.2;
// The usual air stands for air of 1.1 to 1.3 kg/m³ (900 to 1050 hPa, 10 to
// 35 °C): a rectangle of ±0.1 kg/m³ where the laboratory states none.
inline constexpr double UsualAirHalfRangeKgPerM3 = 0.1;
inline constexpr double WeightDensityKgPerM3 = 8000;

// The litres of water that a balance read as `kilograms` in air of
// `airKgPerM3`, the water at `temperatureC`: V = m·(1 − ρ_air/ρ_weights) /
// (ρ_water − ρ_air). Raises as WaterDensityKgPerM3.
double LitresOfWaterWeighedInAir(double kilograms, double temperatureC, double airKgPerM3 = AirDensityKgPerM3);

} // namespace torotare
