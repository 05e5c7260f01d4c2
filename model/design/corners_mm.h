#pragma once

#include "model/profile.h"

#include <optional>

namespace torotare::design {

// The cavity's corners as a drawing states them: the horizontal semi-axes of
// the outer and the inner corners and the vertical semi-axis all four share,
// in mm.
struct TCornersMm {
  double OuterWidthMm = 0;
  double InnerWidthMm = 0;
  double HeightMm = 0;

  bool operator==(const TCornersMm&) const = default;
};

TCornersMm CornersOf(const TCavityProfile& profile);

// The fullness fraction that gives the corners a vertical semi-axis of
// `heightMm` in the cavity of `tank` (its overall height and wall as given):
// a whole position's fraction when its corner is `heightMm` to a nanometre,
// else of the doubles next to 1 − 2·height / cavity height the one whose
// profile comes closest to `heightMm`. Raises ECornerDoesNotFit for a height that is
// negative, not a number, or more than half the cavity's height, and what
// MakeCavityProfile raises.
double FullnessForCornerHeight(const TTankDimensions& tank, double heightMm);

// The shape fraction that gives the inner corners a horizontal semi-axis of
// `innerWidthMm`: 1 − width / cavity width, chosen as the fullness is. The
// outer corners follow as the
// profile ties them: as wide as the inner ones when they leave a flat floor
// (an inner width up to half the cavity's width), the rest of the cavity's
// width when the two arcs meet. Raises ECornerDoesNotFit for a width that is
// negative, not a number, or more than the cavity's width.
double ShapeForInnerCorner(const TTankDimensions& tank, double innerWidthMm);

// Corners typed in millimetres in place of the sliders: none, either or both.
struct TCornersHeld {
  std::optional<double> HeightMm;
  std::optional<double> InnerWidthMm;

  bool Any() const { return HeightMm || InnerWidthMm; }
  bool operator==(const TCornersHeld&) const = default;
};

// `tank` with the corners given in mm in place of its sliders' fractions;
// a corner not given keeps its slider. Raises as the two above.
TTankDimensions WithCornersMm(TTankDimensions tank, const TCornersHeld& corners);

} // namespace torotare::design
