#pragma once

#include "model/profile.h"

#include <span>
#include <vector>

namespace torotare {

// The optimisation on a grid, on plain numbers: `volumes` are the volumes at
// equal steps of level, whose differences rise and then fall (a volume curve
// that is convex, then straight, then concave, as every cavity's is). Of all
// choices of `count` grid indices that start at 0 and end at the last index,
// the one whose chords stray least from the volumes at the grid levels in
// between, and that error.
struct TGridChoice {
  std::vector<int> Indices;
  double WorstError = 0;
};
TGridChoice BestGridPoints(std::span<const double> volumes, int count);

// The `count` levels (the first 0, the last the full height) whose chords,
// points on the volume curve itself, stray least from it over the whole
// height: the exact optimum among the levels of a grid of 1,024 equal steps,
// found by a bottleneck shortest path over every pair of grid levels (count
// from 2 to 1,025), then each level moved off the grid where that lowers the
// error.
std::vector<double> OnCurveLevels(const TCavityProfile& profile, int count);

} // namespace torotare
