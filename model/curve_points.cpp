#include "model/curve_points.h"

#include "model/float_guard.h"
#include "model/interpolation_error.h"
#include "model/volume.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace torotare {

namespace {

// Steps of the grid the optimum is exact on: 0.19 mm on the default tank;
// the refinement then moves each level off the grid.
constexpr int GridSteps = 1024;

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

std::vector<double> OnCurveLevels(const TCavityProfile& profile, int count) {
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
  return levels;
}

} // namespace torotare
