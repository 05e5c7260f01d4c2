#include "model/water_draw.h"

#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/volume.h"
#include "model/water.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace torotare {

namespace {

constexpr long double Mm3PerLitre = 1e6L;

// Offsets sampled across the bracket before the refinement.
constexpr int SampleIntervals = 32;

// Brent's minimisation: a relative tolerance of the square root of the
// double's epsilon (the best a minimum can be located to from values of the
// function), an absolute one in mm, and a cap on its steps that only a
// misbehaving function could reach (a golden-section step alone shrinks the
// bracket by 0.618, so 200 of them reach any tolerance).
constexpr long double RelativeTolerance = 1.49e-8L;
constexpr long double AbsoluteToleranceMm = 1e-9L;
constexpr int MaxSteps = 200;

// The usable points, and the sums for one offset δ.
class TLeastSquares {
public:
  TLeastSquares(const TCavityProfile& profile, std::vector<double> levelsMm, std::vector<double> litres)
      : Profile(profile), LevelsMm(std::move(levelsMm)), Litres(std::move(litres)), Volumes(LevelsMm.size()) {}

  // The best K for δ, Σmv/Σv² (0 when every volume is 0).
  long double FactorAt(long double offsetMm) const {
    long double measuredTimesComputed = 0, computedSquared = 0;
    for (std::size_t i = 0; i < LevelsMm.size(); ++i) {
      const long double v = VolumeAtLevel(Profile, static_cast<double>(LevelsMm[i] + offsetMm)) / Mm3PerLitre;
      Volumes[i] = v;
      measuredTimesComputed += Litres[i] * v;
      computedSquared += v * v;
    }
    return computedSquared > 0 ? measuredTimesComputed / computedSquared : 0;
  }

  // The sum of squared residuals with the best K for δ, from the residuals
  // themselves: a near-perfect fit would lose its digits in Σm² − K·Σmv.
  long double SumOfSquaresAt(long double offsetMm) const {
    const long double factor = FactorAt(offsetMm);
    long double sum = 0;
    for (std::size_t i = 0; i < LevelsMm.size(); ++i) {
      const long double residual = Litres[i] - factor * Volumes[i];
      sum += residual * residual;
    }
    return sum;
  }

private:
  const TCavityProfile& Profile;
  std::vector<double> LevelsMm;
  std::vector<double> Litres;
  mutable std::vector<long double> Volumes;
};

// Brent's localmin (Algorithms for Minimization without Derivatives, 1973,
// ch. 5): the minimum of f inside [a, b], never evaluating outside it.
template <class F>
long double Minimise(F&& f, long double a, long double b) {
  const long double golden = (3 - sqrtl(5)) / 2;
  long double x = a + golden * (b - a), w = x, v = x;
  long double fx = f(x), fw = fx, fv = fx;
  long double d = 0, e = 0;
  for (int step = 0; step < MaxSteps; ++step) {
    const long double middle = (a + b) / 2;
    const long double tolerance = RelativeTolerance * fabsl(x) + AbsoluteToleranceMm;
    const long double twice = 2 * tolerance;
    if (fabsl(x - middle) <= twice - (b - a) / 2)
      break;
    bool goldenStep = true;
    if (fabsl(e) > tolerance) {
      // The parabola through x, w and v.
      long double r = (x - w) * (fv - fx);
      long double q = (x - v) * (fw - fx);
      long double p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0)
        p = -p;
      else
        q = -q;
      r = e;
      e = d;
      if (fabsl(p) < fabsl(q * r / 2) && p > q * (a - x) && p < q * (b - x)) {
        d = p / q;
        const long double u = x + d;
        // Not too near the ends: f is evaluated at least `tolerance` inside.
        if (u - a < twice || b - u < twice)
          d = x < middle ? tolerance : -tolerance;
        goldenStep = false;
      }
    }
    if (goldenStep) {
      e = (x < middle ? b : a) - x;
      d = golden * e;
    }
    const long double u = x + (fabsl(d) >= tolerance ? d : (d > 0 ? tolerance : -tolerance));
    const long double fu = f(u);
    if (fu <= fx) {
      (u < x ? b : a) = x;
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else {
      (u < x ? a : b) = u;
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  return x;
}

void CheckPoints(const TCavityProfile& profile, std::span<const TWaterDrawPoint> points) {
  using enum TWaterDrawColumn;
  if (points.empty())
    throw EWaterDraw("The water draw has no points", std::nullopt, std::nullopt);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TWaterDrawPoint& point = points[i];
    if (std::isnan(point.LevelMm))
      throw EWaterDraw("The level is not a number", i, Level);
    if (point.LevelMm < 0)
      throw EWaterDraw("The level lies below the cavity's floor", i, Level);
    if (point.LevelMm > profile.Height)
      throw EWaterDraw("The level lies above the top of the cavity", i, Level);
    if (!std::isfinite(point.Litres))
      throw EWaterDraw("The volume is not a number", i, Litres);
    if (point.Litres < 0)
      throw EWaterDraw("A volume cannot be negative", i, Litres);
    if (i > 0 && !(point.Litres > points[i - 1].Litres))
      throw EWaterDraw("The volume does not increase from the previous point", i, Litres);
    if (i > 0 && point.LevelMm < points[i - 1].LevelMm)
      throw EWaterDraw("The level falls below the previous point's", i, Level);
  }
}

} // namespace

double WeighedLitres(double kilograms, double temperatureC, double airKgPerM3) {
  if (!std::isfinite(kilograms))
    throw EWaterDraw("The mass is not a number", std::nullopt, TWaterDrawColumn::Kilograms);
  if (kilograms < 0)
    throw EWaterDraw("A mass cannot be negative", std::nullopt, TWaterDrawColumn::Kilograms);
  if (!(temperatureC >= MinWaterTemperatureC && temperatureC <= MaxWaterTemperatureC))
    throw EWaterDraw("The water's temperature must be from 0 to 100 °C", std::nullopt,
                     TWaterDrawColumn::Temperature);
  return LitresOfWaterWeighedInAir(kilograms, temperatureC, airKgPerM3);
}

double FittedVolumeMm3(const TCavityProfile& profile, double volumeFactor, double zeroOffsetMm, double levelMm) {
  const double level = static_cast<double>(static_cast<long double>(levelMm) + zeroOffsetMm);
  return static_cast<double>(volumeFactor * static_cast<long double>(VolumeAtLevel(profile, level)));
}

double PointTemperatureC(const TWaterDrawPoint& point, const TWaterDrawConditions& conditions) {
  return point.TemperatureC.value_or(conditions.DrawTemperatureC.value_or(conditions.Shell.ReferenceTemperatureC));
}

TWaterDrawFit FitWaterDraw(const TCavityProfile& profile, std::span<const TWaterDrawPoint> points,
                           double maxDeviationPercent) {
  TWaterDrawConditions conditions;
  conditions.MaxDeviationPercent = maxDeviationPercent;
  return FitWaterDraw(profile, points, conditions);
}

TWaterDrawFit FitWaterDraw(const TCavityProfile& profile, std::span<const TWaterDrawPoint> points,
                           const TWaterDrawConditions& conditions) {
  const double maxDeviationPercent = conditions.MaxDeviationPercent;
  if (std::isnan(maxDeviationPercent) || maxDeviationPercent < 0)
    throw ECalibrationInput("The maximum deviation cannot be negative");
  CavityTotal(profile);
  CheckPoints(profile, points);

  // Each point's shell factor at its water's temperature; 1 exactly at the
  // reference temperature.
  std::vector<double> factors(points.size(), 1.0);
  double lowest = 0, highest = 0;
  // The draw's own temperature is the laboratory's setting, not a point's.
  if (conditions.DrawTemperatureC)
    CheckTemperature(TTemperatureQuantity::Draw, *conditions.DrawTemperatureC, MinWaterTemperatureC,
                     MaxWaterTemperatureC);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double temperature = PointTemperatureC(points[i], conditions);
    if (!(temperature >= MinWaterTemperatureC && temperature <= MaxWaterTemperatureC))
      throw EWaterDraw(ETemperatureOutOfRange(TTemperatureQuantity::Draw, temperature, MinWaterTemperatureC,
                                              MaxWaterTemperatureC)
                           .GetMessage(),
                       i, TWaterDrawColumn::Temperature);
    factors[i] = ShellVolumeFactor(conditions.Shell, temperature);
    lowest = i == 0 ? temperature : std::min(lowest, temperature);
    highest = i == 0 ? temperature : std::max(highest, temperature);
  }

  std::vector<double> levels, litres;
  std::size_t firstUsed = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].Litres >= MinUsableLitres) {
      if (levels.empty())
        firstUsed = i;
      levels.push_back(points[i].LevelMm);
      litres.push_back(factors[i] == 1 ? points[i].Litres
                                       : static_cast<double>(points[i].Litres / static_cast<long double>(factors[i])));
    }
  }
  if (levels.empty())
    throw EWaterDraw("The water draw has no point that holds a millilitre or more", std::nullopt, std::nullopt);

  const TFloatGuard guard;
  TWaterDrawFit fit;
  fit.UsedPoints = levels.size();
  fit.MaxDeviationPercent = maxDeviationPercent;
  fit.ReferenceTemperatureC = conditions.Shell.ReferenceTemperatureC;
  fit.LowestTemperatureC = lowest;
  fit.HighestTemperatureC = highest;

  // The points are in rising order, so the first and last usable levels are
  // the lowest and the highest.
  const double lowestLevel = levels.front(), highestLevel = levels.back();
  const TLeastSquares squares(profile, levels, litres);
  long double offset = 0;
  if (lowestLevel == highestLevel) {
    fit.FittedParameters = 1;
    if (!(VolumeAtLevel(profile, lowestLevel) > 0))
      throw EWaterDraw("Points at the cavity's floor alone cannot fix the volume factor", firstUsed,
                       TWaterDrawColumn::Level);
  } else {
    const long double low = -static_cast<long double>(lowestLevel);
    const long double high = static_cast<long double>(profile.Height) - highestLevel;
    const long double width = high - low;
    int best = 0;
    long double bestSum = std::numeric_limits<long double>::infinity();
    for (int k = 0; k <= SampleIntervals; ++k) {
      const long double sum = squares.SumOfSquaresAt(low + width * k / SampleIntervals);
      if (sum < bestSum) {
        bestSum = sum;
        best = k;
      }
    }
    offset = low + width * best / SampleIntervals;
    const long double from = low + width * std::max(best - 1, 0) / SampleIntervals;
    const long double to = low + width * std::min(best + 1, SampleIntervals) / SampleIntervals;
    const long double refined = Minimise([&](long double x) { return squares.SumOfSquaresAt(x); }, from, to);
    if (squares.SumOfSquaresAt(refined) <= bestSum)
      offset = refined;
  }
  fit.ZeroOffsetMm = static_cast<double>(offset);
  fit.VolumeFactor = static_cast<double>(squares.FactorAt(fit.ZeroOffsetMm));

  for (std::size_t i = 0; i < points.size(); ++i) {
    TWaterDrawResidual residual;
    residual.LevelMm = points[i].LevelMm;
    residual.TemperatureC = PointTemperatureC(points[i], conditions);
    residual.MeasuredLitres = points[i].Litres;
    residual.FittedLitres = static_cast<double>(
        FittedVolumeMm3(profile, fit.VolumeFactor, fit.ZeroOffsetMm, points[i].LevelMm) / Mm3PerLitre);
    if (factors[i] != 1)
      residual.FittedLitres = static_cast<double>(residual.FittedLitres * static_cast<long double>(factors[i]));
    residual.ResidualLitres =
        static_cast<double>(static_cast<long double>(residual.MeasuredLitres) - residual.FittedLitres);
    if (points[i].Litres >= MinUsableLitres) {
      const double percent =
          static_cast<double>(100 * static_cast<long double>(residual.ResidualLitres) / residual.MeasuredLitres);
      residual.ResidualPercent = percent;
      if (std::fabs(percent) > fit.LargestDeviationPercent || i == firstUsed) {
        fit.LargestDeviationPercent = std::fabs(percent);
        fit.LargestDeviationPoint = i;
      }
    }
    fit.Points.push_back(residual);
  }
  fit.Passes = fit.LargestDeviationPercent <= maxDeviationPercent;
  Materialized(fit.LargestDeviationPercent);
  guard.Check();
  return fit;
}

} // namespace torotare
