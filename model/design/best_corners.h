#pragma once

#include "model/design/corners_mm.h"
#include "model/design/design_target.h"
#include "model/profile.h"

#include <optional>

namespace torotare::design {

// A space for a tank (a wheel well's diameter and depth, the hub's clearance
// as the inner diameter) and what to make of it.
struct TBestCornersRequest {
  TTankDimensions Space; // outer and inner diameter, overall height, wall; the sliders are chosen
  // Every corner's semi-axes (the outer and the inner widths, the height)
  // at least this, mm: the smallest a press can make.
  double MinCornerMm = 0;
  // Without: the most total volume. With: the least steel that holds at
  // least this usable volume (at FillPercent).
  std::optional<double> UsableFloorMm3;
  double FillPercent = FillLimitPercent;
};

// One choice of the sliders, and the tank it makes.
struct TCornerChoice {
  double ShapePosition = 0; // of SliderMaximum; whole in TBestCorners::Whole
  double FullnessPosition = 0;
  TTankDimensions Tank; // the space with these sliders' fractions
  TCornersMm Corners;
  double TotalMm3 = 0;
  double UsableMm3 = 0;
  double SteelMm3 = 0;
};

struct TBestCorners {
  // The best of every pair of whole positions, (SliderMaximum + 1)² of them:
  // what the window's sliders can be set to.
  TCornerChoice Whole;
  // The best of the positions between: never worse than the whole pair.
  TCornerChoice Continuous;
};

// Every pair is tried, so the whole pair is the exhaustive search's own
// (ties go to the lower shape, then the lower fullness). A pair is allowed
// when each of its corner semi-axes is at least MinCornerMm (to a
// nanometre). The continuous optimum is searched along the fullness at every
// whole shape position by golden section (the usable floor met first by
// Brent's method: the volume is monotone in the fullness, a lower corner
// holding more), then between the best shape position's neighbours.
//
// Raises EDesignInput for a limit that is negative or not a number, or a
// floor CheckTarget refuses; ENoRoomForCorners when MinCornerMm exceeds half
// the cavity's width or half its height; ESpaceTooSmall when no allowed pair
// holds the floor; and what ShellGeometryOf raises for the space (a cavity
// with no room at all).
TBestCorners BestCornersFor(const TBestCornersRequest& request);

} // namespace torotare::design
