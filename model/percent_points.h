#pragma once

#include "model/interpolation_error.h"
#include "model/profile.h"

#include <vector>

namespace torotare {

// A point as a device that reads whole percentages holds it: Victron's GX
// tank shape, "level%:volume%" between the implied 0:0 and 100:100. Its
// readers (dbus-adc, dbus-ble-sensors' tank.c) take the sensor's level as a
// share of its empty-to-full range, clamped to 0 … 1, find the first shape
// point at or above it and interpolate linearly from the one before, each
// percentage divided by 100; the volume is that share of the capacity. So the
// device's volume at a level is the straight line through (k·H/100,
// m·total/100) and its neighbours, in single precision, whose 24 bits are far
// below any error here.
struct TPercentPoint {
  int Level = 0;  // % of the height
  int Volume = 0; // % of the total
};

struct TPercentChoice {
  std::vector<TPercentPoint> Points; // 0:0 first, 100:100 last
  TInterpolationError Error;         // of the device's lines against the exact volume
};

// The `count` points (2 to 101, the ends included), both percentages rising
// strictly, whose lines stray least from the volume curve: the exact optimum
// on the grid of whole percentages. With `freeVolumes`, any volume
// percentage; without, each level's volume is the whole percentage nearest
// the curve's there, as a table of points on the curve would give. A
// bottleneck shortest path through the grid's nodes, with as many edges as
// the count asks, each edge's error exact (SegmentError). A node further
// than E from the curve cannot lie on a path of error E, so only the nodes
// within a band of the curve take part; the band starts at a little more
// than the best error of points free of any grid, and widens until the path
// found lies within it, which makes it the optimum. Raises EPointCount when
// no such points exist.
TPercentChoice BestPercentPoints(const TCavityProfile& profile, int count, bool freeVolumes,
                                 double lowerBoundMm3 = 0);

// The level and the volume of a whole-percentage point, in mm and mm³, as
// the search and the device's error take them.
TLevelVolume PercentPointMm(const TCavityProfile& profile, double totalMm3, TPercentPoint point);

} // namespace torotare
