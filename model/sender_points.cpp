#include "model/sender_points.h"

#include "model/fill_level.h"
#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/number_text.h"
#include "model/volume.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>

namespace torotare {

namespace {

// Steps of the grid the optimum is exact on: 0.19 mm on the default tank;
// the refinement then moves each level off the grid.
constexpr int GridSteps = 1024;

void CheckCount(int count) {
  if (count < MinSenderPoints || count > MaxSenderPoints)
    throw EPointCount("The number of points must be from " + std::to_string(MinSenderPoints) + " to " +
                      std::to_string(MaxSenderPoints));
}

// ---- the grid -------------------------------------------------------------

// The chords' error between grid indices i < j, in O(log n): with the steps
// σ_m = V[m+1] − V[m] rising up to `peak` and falling after it, the gap
// d_k = V[k] − chord(k) falls while σ < the chord's step, rises while σ is
// above it and falls again, so its least value is where the rising σ first
// reaches the chord's step and its greatest where the falling σ first drops
// to it.
class TGridErrors {
public:
  explicit TGridErrors(std::span<const double> volumes) : Volumes(volumes) {
    Steps.resize(volumes.size() - 1);
    for (std::size_t m = 0; m + 1 < volumes.size(); ++m)
      Steps[m] = volumes[m + 1] - volumes[m];
    Peak = static_cast<int>(std::max_element(Steps.begin(), Steps.end()) - Steps.begin());
  }

  double operator()(int i, int j) const {
    const double step = (Volumes[j] - Volumes[i]) / (j - i);
    auto gap = [&](int k) { return Volumes[k] - Volumes[i] - step * (k - i); };
    // Rising part [i, min(j, Peak)): the first σ that reaches the chord's step.
    const int risingEnd = std::min(j, Peak);
    int low = i, high = std::max(i, risingEnd);
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (Steps[middle] >= step)
        high = middle;
      else
        low = middle + 1;
    }
    const double below = low < j ? gap(low) : 0;
    // Falling part [max(i, Peak), j): the first σ that drops to the step.
    low = std::max(i, Peak);
    high = j;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (Steps[middle] <= step)
        high = middle;
      else
        low = middle + 1;
    }
    const double above = low < j ? gap(low) : 0;
    return std::max({-below, above, 0.0});
  }

private:
  std::span<const double> Volumes;
  std::vector<double> Steps;
  int Peak = 0;
};

} // namespace

TGridChoice BestGridPoints(std::span<const double> volumes, int count) {
  const int last = static_cast<int>(volumes.size()) - 1;
  assert(count >= 2 && last >= count - 1);
  const TGridErrors errorOf(volumes);

  // Each pair's error is computed when a path first needs it and kept, the
  // chords that end at j side by side: the paths below read each many times.
  constexpr double NotYet = -1;
  std::vector<double> errors(static_cast<std::size_t>(last) * (last + 1) / 2, NotYet);
  auto chordsTo = [&](int j) { return errors.data() + static_cast<std::size_t>(j) * (j - 1) / 2; };

  // worst[j] after s rounds: the least possible worst chord error of s chords
  // from index 0 to index j (a bottleneck path with exactly s edges).
  constexpr double Unreachable = std::numeric_limits<double>::infinity();
  const int chords = count - 1;
  std::vector<double> worst(last + 1, Unreachable), next(last + 1);
  std::vector<int> from(static_cast<std::size_t>(chords) * (last + 1), -1);
  worst[0] = 0;
  for (int s = 1; s <= chords; ++s) {
    std::fill(next.begin(), next.end(), Unreachable);
    // Index j needs s chords before it and leaves room for the rest after it.
    const int lowest = s, highest = s == chords ? last : last - (chords - s);
    for (int j = lowest; j <= highest; ++j) {
      double* column = chordsTo(j);
      double best = Unreachable;
      int bestFrom = -1;
      // From the nearest start back: the best start is usually close, and a
      // start whose own path is already worse than the best needs no chord.
      for (int i = j - 1; i >= s - 1; --i) {
        if (worst[i] >= best)
          continue;
        if (column[i] == NotYet)
          column[i] = errorOf(i, j);
        const double through = std::max(worst[i], column[i]);
        if (through < best) {
          best = through;
          bestFrom = i;
        }
      }
      next[j] = best;
      from[static_cast<std::size_t>(s - 1) * (last + 1) + j] = bestFrom;
    }
    worst.swap(next);
  }

  TGridChoice choice;
  choice.WorstError = worst[last];
  choice.Indices.resize(count);
  int j = last;
  for (int s = chords; s >= 1; --s) {
    choice.Indices[s] = j;
    j = from[static_cast<std::size_t>(s - 1) * (last + 1) + j];
  }
  choice.Indices[0] = j;
  return choice;
}

namespace {

// ---- the exact error of a segment ------------------------------------------

// Where the section stops widening and starts narrowing: the straight walls.
struct TSectionShape {
  double Height;
  double WideFrom; // the section's area rises below this level
  double WideTo;   // and falls above this one
};

TSectionShape ShapeOf(const TCavityProfile& profile) {
  const double c = std::clamp(profile.OuterCornerHeight, 0.0, profile.Height / 2);
  return {profile.Height, c, profile.Height - c};
}

// The level in [low, high], where area − slope changes sign, by the Illinois
// variant of regula falsi: a handful of area evaluations to reach 1e-9 mm.
double Crossing(const TCavityProfile& profile, double slope, double low, double high) {
  long double fLow = SectionArea(profile, low) - slope, fHigh = SectionArea(profile, high) - slope;
  int side = 0;
  for (int iteration = 0; iteration < 100 && high - low > 1e-9; ++iteration) {
    double middle = static_cast<double>((low * fHigh - high * fLow) / (fHigh - fLow));
    if (!(middle > low && middle < high))
      middle = low + (high - low) / 2;
    const long double f = SectionArea(profile, middle) - slope;
    if ((f < 0) == (fLow < 0)) {
      low = middle;
      fLow = f;
      if (side == -1)
        fHigh /= 2;
      side = -1;
    } else {
      high = middle;
      fHigh = f;
      if (side == 1)
        fLow /= 2;
      side = 1;
    }
  }
  return low + (high - low) / 2;
}

// The largest |V(z) − line| for z in [a, b], the line through (a, va) and
// (b, vb). Between the ends the gap's slope is the section's area less the
// line's: it can turn only where the rising or the falling area meets the
// line's slope, or along the straight walls where the area is constant.
TInterpolationError SegmentError(const TCavityProfile& profile, const TSectionShape& shape, double a, double va,
                                 double b, double vb) {
  TInterpolationError worst;
  auto consider = [&](double z) {
    const double line = b > a ? va + (vb - va) * ((z - a) / (b - a)) : va;
    const double gap = std::fabs(VolumeAtLevel(profile, z) - line);
    if (gap > worst.Mm3) {
      worst.Mm3 = gap;
      worst.LevelMm = z;
    }
  };
  consider(a);
  consider(b);
  if (!(b > a))
    return worst;
  const double slope = (vb - va) / (b - a);
  auto searchBetween = [&](double low, double high) {
    if (!(high > low))
      return;
    const long double fLow = SectionArea(profile, low) - slope, fHigh = SectionArea(profile, high) - slope;
    if ((fLow < 0) != (fHigh < 0))
      consider(Crossing(profile, slope, low, high));
  };
  const double top = std::min(b, shape.Height);
  searchBetween(a, std::min(top, shape.WideFrom));
  searchBetween(std::max(a, shape.WideTo), top);
  for (double z : {shape.WideFrom, shape.WideTo, shape.Height})
    if (z > a && z < b)
      consider(z);
  return worst;
}

// ---- the table as shown ----------------------------------------------------

TSenderPoint ShownPoint(const TCavityProfile& profile, double levelMm, double totalMm3, TUnits units, bool full) {
  TSenderPoint point;
  point.Level = RoundedLevel(levelMm, units.Length);
  point.LevelMm = static_cast<double>(LengthToMm(point.Level, units.Length));
  // The last point is the tank's total, as the tare table's last row is,
  // whatever the rounding of the height's text.
  const double volume = full ? totalMm3 : GuardedValue<double>([&] { return VolumeAtLevel(profile, point.LevelMm); });
  point.VolumeMm3 = volume;
  point.VolumeThousandths = VolumeThousandthsOf(volume, units.Volume);
  point.Volume = VolumeOfThousandths(point.VolumeThousandths);
  // The shown height may round past the cavity's: the last point is 100 %.
  point.LevelPercent = full ? 100 : RoundToHundredth(static_cast<double>(100.0L * point.LevelMm / profile.Height));
  point.VolumePercent = PercentOfTotal(volume, totalMm3);
  return point;
}

TSenderTable ShownTable(const TCavityProfile& profile, const std::vector<double>& levelsMm, double totalMm3,
                        TUnits units) {
  TSenderTable table;
  table.Units = units;
  table.TotalMm3 = totalMm3;
  std::vector<TLevelVolume> shown;
  for (std::size_t i = 0; i < levelsMm.size(); ++i) {
    const bool full = i + 1 == levelsMm.size();
    table.Points.push_back(ShownPoint(profile, levelsMm[i], totalMm3, units, full));
    const TSenderPoint& point = table.Points.back();
    // A device cannot take two points at one level (ESPHome refuses them,
    // the others divide by their distance).
    if (i != 0 && !(point.Level > table.Points[i - 1].Level))
      throw EPointCount("The cavity is too low for " + std::to_string(levelsMm.size()) +
                        " points: two of them would be shown at the same level, " + FloatToStr(point.Level, ".") +
                        " " + std::string(UnitSymbol(units.Length)) + "; choose fewer points");
    shown.push_back({point.LevelMm, static_cast<double>(VolumeToMm3(point.Volume, units.Volume))});
  }
  const TInterpolationError error = InterpolationError(profile, shown);
  table.WorstErrorMm3 = error.Mm3;
  table.WorstErrorLevelMm = error.LevelMm;
  table.WorstErrorThousandths = VolumeThousandthsOf(error.Mm3, units.Volume);
  table.WorstError = VolumeOfThousandths(table.WorstErrorThousandths);
  table.WorstErrorPercent = PercentOfTotal(error.Mm3, totalMm3);
  return table;
}

// Moves each inner level within a grid step either way to where the errors of
// its two segments are equal, keeping a move only when it lowers the larger
// of them: the grid's optimum taken off the grid. The worst error never rises.
void Refine(const TCavityProfile& profile, const TSectionShape& shape, std::vector<double>& levels,
            std::vector<double>& volumes, double gridStep) {
  auto errorOf = [&](std::size_t i, double level, double volume, bool left) {
    return left ? SegmentError(profile, shape, levels[i - 1], volumes[i - 1], level, volume).Mm3
                : SegmentError(profile, shape, level, volume, levels[i + 1], volumes[i + 1]).Mm3;
  };
  for (int sweep = 0; sweep < 2; ++sweep) {
    for (std::size_t i = 1; i + 1 < levels.size(); ++i) {
      const double current = std::max(errorOf(i, levels[i], volumes[i], true), errorOf(i, levels[i], volumes[i], false));
      double low = std::max(levels[i] - gridStep, levels[i - 1] + gridStep / 64);
      double high = std::min(levels[i] + gridStep, levels[i + 1] - gridStep / 64);
      auto balance = [&](double z) {
        const double v = VolumeAtLevel(profile, z);
        return errorOf(i, z, v, true) - errorOf(i, z, v, false);
      };
      if (!(high > low) || (balance(low) < 0) == (balance(high) < 0))
        continue;
      const bool risingAtLow = balance(low) < 0;
      for (int halving = 0; halving < 24; ++halving) {
        const double middle = low + (high - low) / 2;
        ((balance(middle) < 0) == risingAtLow ? low : high) = middle;
      }
      const double level = low + (high - low) / 2, volume = VolumeAtLevel(profile, level);
      const double moved = std::max(errorOf(i, level, volume, true), errorOf(i, level, volume, false));
      if (moved < current) {
        levels[i] = level;
        volumes[i] = volume;
      }
    }
  }
}

} // namespace

TInterpolationError InterpolationError(const TCavityProfile& profile, std::span<const TLevelVolume> points) {
  const TSectionShape shape = ShapeOf(profile);
  TInterpolationError worst;
  auto keep = [&](const TInterpolationError& error) {
    if (error.Mm3 > worst.Mm3)
      worst = error;
  };
  const TFloatGuard guard;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    keep(SegmentError(profile, shape, points[i].LevelMm, points[i].VolumeMm3, points[i + 1].LevelMm,
                      points[i + 1].VolumeMm3));
  // Past the last point a device holds its last volume.
  const TLevelVolume& lastPoint = points.back();
  if (lastPoint.LevelMm < profile.Height)
    keep(SegmentError(profile, shape, lastPoint.LevelMm, lastPoint.VolumeMm3, profile.Height, lastPoint.VolumeMm3));
  worst.Mm3 = Materialized(worst.Mm3);
  guard.Check();
  return worst;
}

TSenderTable OptimalSenderTable(const TCavityProfile& profile, int count, TUnits units) {
  CheckCount(count);
  const double total = CavityTotal(profile);
  const TSectionShape shape = ShapeOf(profile);
  const long double height = profile.Height;

  std::vector<double> gridVolumes(GridSteps + 1);
  auto gridLevel = [&](int k) { return k == GridSteps ? profile.Height : static_cast<double>(height * k / GridSteps); };
  GuardedValue<int>([&] {
    for (int k = 0; k <= GridSteps; ++k)
      gridVolumes[k] = VolumeAtLevel(profile, gridLevel(k));
    return 0;
  });
  const TGridChoice choice = BestGridPoints(gridVolumes, count);

  std::vector<double> levels, volumes;
  for (int k : choice.Indices) {
    levels.push_back(gridLevel(k));
    volumes.push_back(gridVolumes[k]);
  }
  GuardedValue<int>([&] {
    Refine(profile, shape, levels, volumes, static_cast<double>(height / GridSteps));
    return 0;
  });
  return ShownTable(profile, levels, total, units);
}

TSenderTable EqualHeightSenderTable(const TCavityProfile& profile, int count, TUnits units) {
  CheckCount(count);
  const double total = CavityTotal(profile);
  const int divisions = count - 1;
  std::vector<double> levels;
  for (int i = 0; i <= divisions; ++i)
    levels.push_back(i == divisions ? profile.Height
                                    : static_cast<double>(static_cast<long double>(profile.Height) * i / divisions));
  return ShownTable(profile, levels, total, units);
}

} // namespace torotare
