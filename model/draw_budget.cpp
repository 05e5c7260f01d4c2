#include "model/draw_budget.h"

#include "model/errors.h"
#include "model/level_for_volume.h"
#include "model/volume.h"
#include "model/water.h"

#include <algorithm>
#include <array>
#include <string>
#include <cmath>

namespace torotare {

namespace {

constexpr long double Mm3PerLitre = 1e6L;

// The CIPM-2007 formula's own relative standard uncertainty.
constexpr double AirFormulaRelative = 22e-6;

void CheckUncertainty(double value, const char* what) {
  if (!(std::isfinite(value) && value >= 0))
    throw ECalibrationInput(std::string("The ") + what + " cannot be negative or other than a number");
}

// The litres of a reading at `temperatureC` in air of `air`.
double LitresOf(const TDrawMeasurement& measurement, const TDrawReading& reading, double temperatureC, double air) {
  return measurement.Quantity == TDrawQuantity::Litres
             ? reading.Quantity
             : LitresOfWaterWeighedInAir(reading.Quantity, temperatureC, air);
}

} // namespace

std::vector<TWaterDrawPoint> DrawPoints(const TDrawMeasurement& measurement, const TWaterDrawConditions& conditions,
                                        double airKgPerM3) {
  std::vector<TWaterDrawPoint> points;
  points.reserve(measurement.Readings.size());
  for (std::size_t i = 0; i < measurement.Readings.size(); ++i) {
    const TDrawReading& reading = measurement.Readings[i];
    TWaterDrawPoint point{reading.LevelMm, reading.Quantity, reading.TemperatureC};
    if (measurement.Quantity == TDrawQuantity::Kilograms) {
      try {
        point.Litres = WeighedLitres(reading.Quantity, PointTemperatureC(point, conditions), airKgPerM3);
      } catch (const EWaterDraw& e) {
        throw EWaterDraw(e.GetMessage(), i, e.Column);
      }
    }
    points.push_back(point);
  }
  return points;
}

double DrawAirDensityKgPerM3(const TDrawUncertainties& uncertainties) {
  return uncertainties.Air ? MoistAirDensityKgPerM3(*uncertainties.Air) : AirDensityKgPerM3;
}

std::string_view DrawBudgetMethodText() {
  return "The uncertainty of each volume follows the GUM (JCGM 100:2008): every input of the water draw (the "
         "levels read, the volumes delivered or the masses weighed, the water's temperature, the air's density) "
         "is propagated through the least-squares fit of the volume factor K and the gauge's zero offset to the "
         "volume at the level, beside the fit's own scatter (type A, with n - 2 degrees of freedom) and the "
         "resolution of reading the level at the row itself. Deliveries summed from increments keep their "
         "errors in every later total. The expanded uncertainty is U = k u with k = 2. Volumes are stated at "
         "the reference temperature, the shell's expansion at the water's temperature taken out.";
}

std::string_view BudgetSourceName(TBudgetSource source) {
  switch (source) {
  case TBudgetSource::FitScatter: return "scatter of the points about the fit";
  case TBudgetSource::LevelReading: return "reading of the level";
  case TBudgetSource::DeliveredVolume: return "volume delivered";
  case TBudgetSource::Balance: return "balance";
  case TBudgetSource::WaterTemperature: return "temperature of the water";
  case TBudgetSource::AirDensity: return "density of the air";
  }
  return {};
}

TWaterDrawUncertainty::TWaterDrawUncertainty(const TCavityProfile& profile, const TDrawMeasurement& measurement,
                                             const TWaterDrawConditions& conditions,
                                             const TDrawUncertainties& uncertainties, const TWaterDrawFit& fit)
    : Profile(profile), Fit(fit), Quantity(measurement.Quantity), Parameters(fit.FittedParameters) {
  CheckUncertainty(uncertainties.LevelResolutionMm, "level's resolution");
  CheckUncertainty(uncertainties.MeasureLitres, "measure's uncertainty");
  CheckUncertainty(uncertainties.BalanceKg, "balance's uncertainty");
  CheckUncertainty(uncertainties.ThermometerC, "thermometer's uncertainty");
  CheckUncertainty(uncertainties.BarometerHPa, "barometer's uncertainty");
  CheckUncertainty(uncertainties.AirThermometerC, "air thermometer's uncertainty");
  CheckUncertainty(uncertainties.HygrometerPercent, "hygrometer's uncertainty");
  ResolutionMm = uncertainties.LevelResolutionMm;
  QuantityUncertainty =
      measurement.Quantity == TDrawQuantity::Litres ? uncertainties.MeasureLitres : uncertainties.BalanceKg;
  ThermometerC = uncertainties.ThermometerC;
  AirKgPerM3 = DrawAirDensityKgPerM3(uncertainties);
  if (uncertainties.Air) {
    // The formula's sensitivities to its readings, by central differences
    // inside its range.
    const TAirConditions air = *uncertainties.Air;
    const auto slope = [&](double TAirConditions::*field, double step) {
      TAirConditions low = air, high = air;
      low.*field -= step;
      high.*field += step;
      return (MoistAirDensityKgPerM3(high) - MoistAirDensityKgPerM3(low)) / (2 * step);
    };
    const double p = slope(&TAirConditions::PressureHPa, 0.01) * uncertainties.BarometerHPa;
    const double t = slope(&TAirConditions::TemperatureC, 0.001) * uncertainties.AirThermometerC;
    const double h = slope(&TAirConditions::HumidityPercent, std::min(0.01, std::max(air.HumidityPercent, 100 - air.HumidityPercent) / 2)) *
                     uncertainties.HygrometerPercent;
    const double formula = AirFormulaRelative * AirKgPerM3;
    AirUncertainty = std::sqrt(p * p + t * t + h * h + formula * formula);
  } else {
    AirUncertainty = UsualAirHalfRangeKgPerM3 / std::sqrt(3.0);
  }

  const std::vector<TWaterDrawPoint> points = DrawPoints(measurement, conditions, AirKgPerM3);
  const long double K = fit.VolumeFactor, delta = fit.ZeroOffsetMm;
  // The usable points' model, reduced litres and their responses.
  std::vector<std::array<long double, 2>> J;
  std::vector<long double> areas, residuals, perQuantity, perDegree, perAir;
  std::vector<int> deliveries;
  long double temperatureSum = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double temperature = PointTemperatureC(points[i], conditions);
    temperatureSum += temperature;
    if (!(points[i].Litres >= MinUsableLitres))
      continue;
    const TDrawReading& reading = measurement.Readings[i];
    const double level = static_cast<double>(points[i].LevelMm + delta);
    const long double v = VolumeAtLevel(profile, level) / Mm3PerLitre;
    const long double a = K * SectionArea(profile, level) / Mm3PerLitre;
    J.push_back({v, a});
    areas.push_back(a);
    const long double f = ShellVolumeFactor(conditions.Shell, temperature);
    const long double y = points[i].Litres / f;
    residuals.push_back(y - K * v);
    perQuantity.push_back(y / reading.Quantity);
    deliveries.push_back(reading.Deliveries);
    // The reduced litres at a degree either side (one-sided at the water's
    // ends), and at 0.001 kg/m³ of air either side.
    const auto reduced = [&](double t, double air) {
      return LitresOf(measurement, reading, t, air) / static_cast<long double>(ShellVolumeFactor(conditions.Shell, t));
    };
    const double low = std::max(temperature - 0.01, MinWaterTemperatureC),
                 high = std::min(temperature + 0.01, MaxWaterTemperatureC);
    perDegree.push_back((reduced(high, AirKgPerM3) - reduced(low, AirKgPerM3)) / (high - low));
    perAir.push_back(measurement.Quantity == TDrawQuantity::Kilograms
                         ? (reduced(temperature, AirKgPerM3 + 0.001) - reduced(temperature, AirKgPerM3 - 0.001)) / 0.002L
                         : 0);
  }
  MeanTemperatureC = points.empty() ? 0 : static_cast<double>(temperatureSum / points.size());
  DeliveredTotal = measurement.Readings.empty() ? 0 : measurement.Readings.back().Quantity;

  const std::size_t n = J.size(), p = Parameters;
  Dof = n > p ? n - p : 0;
  // N = (JᵀJ)⁻¹ and M = N·Jᵀ, whose column i moves (K, δ) per litre of point i.
  long double N[2][2] = {};
  if (p == 1) {
    long double sum = 0;
    for (const auto& row : J)
      sum += row[0] * row[0];
    N[0][0] = 1 / sum;
  } else {
    long double a = 0, b = 0, d = 0;
    for (const auto& row : J) {
      a += row[0] * row[0];
      b += row[0] * row[1];
      d += row[1] * row[1];
    }
    const long double determinant = a * d - b * b;
    N[0][0] = d / determinant;
    N[0][1] = N[1][0] = -b / determinant;
    N[1][1] = a / determinant;
  }
  std::vector<std::array<long double, 2>> M(n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t r = 0; r < p; ++r)
      for (std::size_t c = 0; c < p; ++c)
        M[i][r] += N[r][c] * J[i][c];

  long double squares = 0;
  for (const long double r : residuals)
    squares += r * r;
  const long double s2 = Dof > 0 ? squares / Dof : 0;
  Scatter = static_cast<double>(sqrtl(s2));
  long double level[2][2] = {}, delivery[2][2] = {}, temperature[2] = {}, air[2] = {};
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t r = 0; r < p; ++r) {
      temperature[r] += M[i][r] * perDegree[i];
      air[r] += M[i][r] * perAir[i];
      for (std::size_t c = 0; c < p; ++c) {
        level[r][c] += M[i][r] * M[i][c] * areas[i] * areas[i];
        if (!measurement.Increments)
          delivery[r][c] += M[i][r] * perQuantity[i] * perQuantity[i] * M[i][c];
      }
    }
  }
  if (measurement.Increments) {
    // Σᵢⱼ xᵢ·min(nᵢ, nⱼ)·yⱼ with the counts rising along the points: each
    // delivery k adds to every total from the first that holds it on, so
    // the sum is Σₖ (nₖ − nₖ₋₁)·(Σ_{i≥k} xᵢ)·(Σ_{j≥k} yⱼ), in one pass back.
    long double tail[2] = {};
    for (std::size_t k = n; k-- > 0;) {
      for (std::size_t r = 0; r < p; ++r)
        tail[r] += M[k][r] * perQuantity[k];
      const int added = deliveries[k] - (k > 0 ? deliveries[k - 1] : 0);
      for (std::size_t r = 0; r < p; ++r)
        for (std::size_t c = 0; c < p; ++c)
          delivery[r][c] += added * tail[r] * tail[c];
    }
  }
  for (std::size_t r = 0; r < 2; ++r) {
    TemperatureResponse[r] = static_cast<double>(temperature[r]);
    AirResponse[r] = static_cast<double>(air[r]);
    for (std::size_t c = 0; c < 2; ++c) {
      ScatterCovariance[r][c] = static_cast<double>(s2 * N[r][c]);
      LevelResponse[r][c] = static_cast<double>(level[r][c]);
      DeliveryResponse[r][c] = static_cast<double>(delivery[r][c]);
    }
  }
}

TUncertaintyBudget TWaterDrawUncertainty::AtReading(double levelMm) const { return Budget(levelMm, false); }

TUncertaintyBudget TWaterDrawUncertainty::OfTotal() const { return Budget(Profile.Height, true); }

TUncertaintyBudget TWaterDrawUncertainty::Budget(double levelMm, bool total) const {
  const long double K = Fit.VolumeFactor;
  long double g[2] = {};
  long double ownReading = 0; // the row's own reading: K·A(L + δ), l/mm
  if (total) {
    g[0] = VolumeAtLevel(Profile, Profile.Height) / Mm3PerLitre;
  } else {
    const double level = static_cast<double>(levelMm + static_cast<long double>(Fit.ZeroOffsetMm));
    g[0] = VolumeAtLevel(Profile, level) / Mm3PerLitre;
    ownReading = K * SectionArea(Profile, level) / Mm3PerLitre;
    g[1] = Parameters == 2 ? ownReading : 0;
  }
  const auto quadratic = [&](const double (&m)[2][2]) {
    long double sum = 0;
    for (std::size_t r = 0; r < 2; ++r)
      for (std::size_t c = 0; c < 2; ++c)
        sum += g[r] * m[r][c] * g[c];
    return std::max(sum, 0.0L);
  };
  const auto linear = [&](const double (&v)[2]) { return g[0] * v[0] + g[1] * v[1]; };

  TUncertaintyBudget budget;
  budget.Total = total;
  budget.LevelMm = levelMm;
  budget.VolumeLitres = static_cast<double>(K * g[0]);
  budget.DegreesOfFreedom = Dof;
  const auto add = [&](TBudgetSource source, double value, double u, long double sensitivity) {
    budget.Rows.push_back({source, value, u, static_cast<double>(sensitivity),
                           static_cast<double>(fabsl(sensitivity) * u)});
  };
  if (Dof > 0)
    add(TBudgetSource::FitScatter, Scatter, static_cast<double>(sqrtl(quadratic(ScatterCovariance))), 1);
  if (ResolutionMm > 0)
    add(TBudgetSource::LevelReading, ResolutionMm, ResolutionMm / std::sqrt(12.0),
        sqrtl(quadratic(LevelResponse) + ownReading * ownReading));
  if (QuantityUncertainty > 0)
    add(Quantity == TDrawQuantity::Litres ? TBudgetSource::DeliveredVolume : TBudgetSource::Balance, DeliveredTotal,
        QuantityUncertainty, sqrtl(quadratic(DeliveryResponse)));
  if (ThermometerC > 0)
    add(TBudgetSource::WaterTemperature, MeanTemperatureC, ThermometerC, linear(TemperatureResponse));
  if (Quantity == TDrawQuantity::Kilograms)
    add(TBudgetSource::AirDensity, AirKgPerM3, AirUncertainty, linear(AirResponse));
  long double sum = 0;
  for (const TBudgetRow& row : budget.Rows)
    sum += static_cast<long double>(row.ContributionLitres) * row.ContributionLitres;
  budget.CombinedLitres = static_cast<double>(sqrtl(sum));
  budget.ExpandedLitres = budget.CoverageFactor * budget.CombinedLitres;
  return budget;
}

} // namespace torotare
