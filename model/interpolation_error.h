#pragma once

#include "model/profile.h"

#include <span>

namespace torotare {

// A point of a piecewise-linear table, in mm and mm³.
struct TLevelVolume {
  double LevelMm = 0;
  double VolumeMm3 = 0;
};

struct TInterpolationError {
  double Mm3 = 0;     // the largest |exact − interpolated| volume
  double LevelMm = 0; // where it lies
};

// Where the section stops widening and starts narrowing: the straight walls.
// Between WideFrom and WideTo the section's area is constant, so the volume
// is a straight line there; below it is convex, above it concave.
struct TSectionShape {
  double Height = 0;
  double WideFrom = 0; // the section's area rises below this level
  double WideTo = 0;   // and falls above this one
};

TSectionShape ShapeOf(const TCavityProfile& profile);

// The largest |V(z) − line| for z in [a, b], the line through (a, va) and
// (b, vb), and where it lies. Exact: between the ends the gap's slope is the
// section's area less the line's, so the gap can turn only where the rising
// or the falling area meets the line's slope (found by root finding on each
// side of the section's widest part) or at the ends of the straight walls.
TInterpolationError SegmentError(const TCavityProfile& profile, const TSectionShape& shape, double a, double va,
                                 double b, double vb);

// How far the straight lines through `points` (rising levels, the first at
// 0) stray from VolumeAtLevel between the first point and the cavity's
// height; beyond the last point the table holds its last volume, as the
// devices do.
TInterpolationError InterpolationError(const TCavityProfile& profile, std::span<const TLevelVolume> points);

} // namespace torotare
