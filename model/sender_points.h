#pragma once

#include "model/errors.h"
#include "model/profile.h"
#include "model/units.h"

#include <cstdint>
#include <span>
#include <vector>

namespace torotare {

// Level senders, gauges and monitors that take a tank's shape as a few
// (level, volume) points and interpolate linearly between them.
inline constexpr int MinSenderPoints = 2;
inline constexpr int MaxSenderPoints = 100;

// A count of points outside MinSenderPoints … MaxSenderPoints.
class EPointCount : public Exception {
public:
  using Exception::Exception;
};

// One point as it is shown, and so as a device receives it.
struct TSenderPoint {
  double Level = 0;                   // in the length unit, rounded to 0.01
  double LevelMm = 0;                 // the shown level, back in mm
  std::int64_t VolumeThousandths = 0; // the volume in thousandths of the volume unit
  double Volume = 0;                  // VolumeThousandths × 0.001, as the tables show volumes
  double VolumeMm3 = 0;               // the volume held at LevelMm, in mm³, before rounding
  double LevelPercent = 0;            // of the cavity's height, rounded to 0.01
  double VolumePercent = 0;           // of the total volume, rounded to 0.01
};

struct TSenderTable {
  TUnits Units;
  std::vector<TSenderPoint> Points; // first at the floor, last at the full height
  // The largest gap between the exact volume and the straight lines through
  // the shown points, over the whole height, and the level where it lies.
  double WorstErrorMm3 = 0;
  double WorstErrorLevelMm = 0;
  std::int64_t WorstErrorThousandths = 0; // in the volume unit, rounded as volumes are
  double WorstError = 0;
  double WorstErrorPercent = 0; // of the total volume, rounded to 0.01
  double TotalMm3 = 0;
};

// The `count` levels (the first 0, the last the full height) whose linear
// interpolation strays least from the exact volume over the whole height.
// The exact optimum among the levels of a grid of 1,024 equal steps, found by
// a bottleneck shortest path over every pair of grid levels, then moved off
// the grid where that lowers the error, and rounded for showing. Raises
// EPointCount for a count outside 2 … 100 and EEmptyCavity for a cavity that
// holds nothing.
TSenderTable OptimalSenderTable(const TCavityProfile& profile, int count, TUnits units = {});

// The same table at `count` equal steps of the height, as the gauge table
// places its points: the reference the optimum is measured against.
TSenderTable EqualHeightSenderTable(const TCavityProfile& profile, int count, TUnits units = {});

// A point of a piecewise-linear table, in mm and mm³.
struct TLevelVolume {
  double LevelMm = 0;
  double VolumeMm3 = 0;
};

struct TInterpolationError {
  double Mm3 = 0;     // the largest |exact − interpolated| volume
  double LevelMm = 0; // where it lies
};

// How far the straight lines through `points` (rising levels, the first at
// 0) stray from VolumeAtLevel between the first point and the cavity's
// height; beyond the last point the table holds its last volume, as the
// devices do. Exact: the largest gap lies at an end of a segment or where the
// section's area equals the segment's slope, which is found by root finding
// on each side of the section's widest part.
TInterpolationError InterpolationError(const TCavityProfile& profile, std::span<const TLevelVolume> points);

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

} // namespace torotare
