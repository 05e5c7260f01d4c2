#pragma once

#include "model/interpolation_error.h"

#include <span>
#include <vector>

namespace torotare {

// The points a device interpolates need not lie on the volume curve: a line
// that crosses the curve strays from it by half as much as the chord that
// only touches it at its ends. These searches choose the volumes, and with
// them the levels, to make the largest gap between the lines and the exact
// volume as small as it can be: the minimax (Chebyshev) fit of a
// piecewise-linear function. The first point stays at (0, 0) and the last at
// (height, total): every device must read an empty tank as empty and a full
// one as full (Victron implies both ends, node-red's table must start at
// height 0 with volume 0 and takes its last volume as the tank's).

// The volume curve sampled at `steps` equal steps of level, the last sample
// at the height itself: the lines are held against these samples, and the
// exact error (SegmentError) then decides.
struct TSampledCurve {
  std::vector<double> LevelsMm;
  std::vector<double> VolumesMm3;
};
TSampledCurve SampleCurve(const TCavityProfile& profile, int steps);

// For fixed levels (rising, the first 0, the last the cavity's height), the
// volumes whose lines stray least from the volume curve, the first 0 and the
// last `totalMm3`. For fixed levels this is a linear program in the volumes
// and the error bound E: |V(z) − line(z)| ≤ E at every level z. It is solved
// as its structure allows: for a given E the volumes each point may take
// form an interval, carried from the floor upward segment by segment (the
// set of (v_a, v_b) a segment allows is convex, and the bounds it sets on
// v_b fall as v_a rises), and E is the least bound for which the interval at
// the last point still holds the total. The constraints are the samples of
// the curve within each segment, then the exact worst level of each segment
// is added as a further constraint until the exact error agrees.
std::vector<double> MinimaxVolumes(const TCavityProfile& profile, const TSampledCurve& curve,
                                   std::span<const double> levelsMm, double totalMm3);

// The `count` points, levels and volumes together, whose lines stray least
// from the volume curve (count ≥ 2). For a bound E, the points can be placed
// greedily: where the curve is convex (below the straight walls) the best
// points lie E below it, each as far from the one before as the tube of
// half-width E allows; where it is concave (above them) E above it, placed
// the same way from the top down; between the two runs one line, or two with
// one point free in the tube, joins them. E is the least bound for which the
// runs and the join fit in `count` points; the levels lie on the samples,
// and the volumes are then fitted to them by MinimaxVolumes.
std::vector<TLevelVolume> MinimaxPoints(const TCavityProfile& profile, const TSampledCurve& curve, int count);

} // namespace torotare
