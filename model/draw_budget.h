#pragma once

#include "model/air_density.h"
#include "model/profile.h"
#include "model/water.h"
#include "model/water_draw.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace torotare {

// What a water draw's points measured the water by.
enum class TDrawQuantity {
  Litres,    // a standard capacity measure or a meter
  Kilograms, // a balance, the water weighed in air
};

// A water draw as the laboratory measured it, before its quantities become
// litres: each point's level, the running total delivered up to it (litres,
// or kilograms weighed in air), how many deliveries that total sums (1 for a
// file of running totals, where each is read anew), and the water's
// temperature (none: the draw's, TWaterDrawConditions).
struct TDrawReading {
  double LevelMm = 0;
  double Quantity = 0;
  int Deliveries = 1;
  std::optional<double> TemperatureC = std::nullopt;
};

struct TDrawMeasurement {
  TDrawQuantity Quantity = TDrawQuantity::Litres;
  // The file gave each delivery (an `increment` column), not running totals:
  // a delivery's error stays in every later total.
  bool Increments = false;
  std::vector<TDrawReading> Readings;
};

// The points to fit: litres as they are, kilograms turned into the litres
// of water at the reading's temperature in air of `airKgPerM3`. Raises
// EWaterDraw naming the point and column for a mass or temperature the
// water's conversion refuses.
std::vector<TWaterDrawPoint> DrawPoints(const TDrawMeasurement& measurement,
                                        const TWaterDrawConditions& conditions,
                                        double airKgPerM3 = AirDensityKgPerM3);

// The laboratory's standard uncertainties (k = 1) of what a draw measured.
// Each 0 leaves its row out of the budget.
struct TDrawUncertainties {
  // The smallest step the level is read to, mm: a reading lies within ±half
  // of it, a rectangle (u = r/√12).
  double LevelResolutionMm = 0;
  // One delivery of the standard measure, or one reading of a meter, litres.
  double MeasureLitres = 0;
  // One weighing, kg.
  double BalanceKg = 0;
  // The thermometer's, °C: one error common to every reading of the draw.
  double ThermometerC = 0;
  // The air weighed in; none: 1.2 kg/m³ taken as a rectangle of ±0.1.
  std::optional<TAirConditions> Air = std::nullopt;
  // The standard uncertainties of the air's readings, where Air is given,
  // and of the formula itself (22·10⁻⁶ of ρ).
  double BarometerHPa = 0.5, AirThermometerC = 0.2, HygrometerPercent = 2;
};

// The air density a draw weighs in: CIPM-2007 of Air, or 1.2 kg/m³. Raises
// as MoistAirDensityKgPerM3.
double DrawAirDensityKgPerM3(const TDrawUncertainties& uncertainties);

enum class TBudgetSource {
  FitScatter,       // the points' scatter about the fitted tank (type A)
  LevelReading,     // the gauge's resolution: the row's own reading and the draw's
  DeliveredVolume,  // the standard measure or the meter
  Balance,          // the balance
  WaterTemperature, // the thermometer: the shell's reduction, the water's density
  AirDensity,       // the buoyancy of weighed water
};

// One line of a budget, each figure in the source's own unit:
//   FitScatter       value s, the points' standard deviation about the fit (l);
//                    u the row's standard uncertainty from it (l); sensitivity 1
//   LevelReading     value the resolution (mm); u = r/√12 (mm); l/mm
//   DeliveredVolume  value the litres delivered over the draw; u one delivery's (l); l/l
//   Balance          value the kilograms weighed over the draw; u one weighing's (kg); l/kg
//   WaterTemperature value the draw's mean temperature (°C); u the thermometer's (°C); l/°C
//   AirDensity       value ρ_air (kg/m³); u(ρ_air); l per kg/m³
// The sensitivity of a source with many readings (the level, the
// deliveries) is the root of the sum of its readings' squared sensitivities
// (their covariances included), so that contribution = |sensitivity| × u.
struct TBudgetRow {
  TBudgetSource Source = TBudgetSource::FitScatter;
  double Value = 0;
  double StandardUncertainty = 0;
  double Sensitivity = 0;
  double ContributionLitres = 0;
};

// The budget of one row of the calibrated table (at the reference
// temperature) or of its total: GUM's law of propagation over the fit's
// linear response, U = k·u_c with k = 2.
struct TUncertaintyBudget {
  bool Total = false;
  double LevelMm = 0;     // the gauge's reading; the total's: the cavity's height
  double VolumeLitres = 0; // K·V(L + δ), or K times the cavity's total
  std::vector<TBudgetRow> Rows;
  double CombinedLitres = 0;
  double CoverageFactor = 2;
  double ExpandedLitres = 0;
  // n − p of the fit; 0: as many points as fitted parameters, whose scatter
  // says nothing (its row is left out, and no decision can be made).
  std::size_t DegreesOfFreedom = 0;
};

// The uncertainty of a fitted water draw's table. Every input enters the
// fit: a change Δy of the reduced litres or Δl of the levels moves (K, δ)
// by (JᵀJ)⁻¹Jᵀ(Δy − K·A·Δl), J the model's Jacobian [V(l+δ), K·A(l+δ)] at
// the fit (A the section's area), and a row K·V(L+δ) by [V(L+δ), K·A(L+δ)]
// times that. The fit's own scatter gives the covariance s²(JᵀJ)⁻¹, s² =
// Σr²/(n − p). Increments make the running totals' errors correlated:
// cov(Vᵢ, Vⱼ) = min(nᵢ, nⱼ)·u². The level's resolution is also read at the
// row itself (K·A(L+δ)·r/√12), as its user's gauge is read.
class TWaterDrawUncertainty {
public:
  // `fit` is FitWaterDraw's over DrawPoints(measurement, conditions, air).
  // Raises ECalibrationInput for an uncertainty that is negative or not a
  // number, and as DrawAirDensityKgPerM3.
  TWaterDrawUncertainty(const TCavityProfile& profile, const TDrawMeasurement& measurement,
                        const TWaterDrawConditions& conditions, const TDrawUncertainties& uncertainties,
                        const TWaterDrawFit& fit);

  TUncertaintyBudget AtReading(double levelMm) const;
  TUncertaintyBudget OfTotal() const;
  std::size_t DegreesOfFreedom() const { return Dof; }

private:
  TUncertaintyBudget Budget(double levelMm, bool total) const;

  TCavityProfile Profile;
  TWaterDrawFit Fit;
  TDrawQuantity Quantity = TDrawQuantity::Litres;
  std::size_t Parameters = 2, Dof = 0;
  // p×p: the fit's covariance, and the responses of (K, δ) to the level
  // readings and to the deliveries per unit of their u²; p: to the
  // temperature and to the air density.
  double ScatterCovariance[2][2] = {}, LevelResponse[2][2] = {}, DeliveryResponse[2][2] = {};
  double TemperatureResponse[2] = {}, AirResponse[2] = {};
  double Scatter = 0; // s, litres
  double ResolutionMm = 0, QuantityUncertainty = 0, ThermometerC = 0, AirKgPerM3 = 0, AirUncertainty = 0;
  double DeliveredTotal = 0, MeanTemperatureC = 0;
};

// How a draw's budget is found, in one English paragraph for a certificate.
std::string_view DrawBudgetMethodText();

// The source's name in one English line, for a budget's page and JSON.
std::string_view BudgetSourceName(TBudgetSource source);

} // namespace torotare
