#pragma once

#include "model/design/design_target.h"
#include "model/tank.h"

#include <optional>

namespace torotare::design {

// What a tank's description (a product-line row) may leave to the design:
// one length, stated as the volume it is to hold, and the sliders, stated
// as the smallest corner a press makes.
struct TDesignAsk {
  std::optional<TDesignInput> SolvedLength; // a length, never a slider
  TVolumeTarget Target;                     // what the solved length is to hold
  std::optional<double> MinCornerMm;        // the best whole corners, with every semi-axis at least this
};

// The tank `given` describes, with what `ask` leaves to the design filled in:
// the length to 0.01 mm, as SolveForVolume shows it, and the sliders at the
// whole pair that holds the most (BestCornersFor). With both, the shortest
// tank that holds the target with the best corners its own space allows:
// the length solved, the best corners of that space, the length solved
// again with them, until the corners stay (a few rounds; at most eight).
// The other inputs are `given`'s, and its value of the solved length and its
// sliders (the window's defaults, where a row leaves them empty) start the
// searches; with neither asked, `given` itself, whose sliders must be whole.
//
// Raises EDesignInput for a slider as the solved length, and what
// SolveForVolume and BestCornersFor raise.
TTank DesignedTank(const TTankDimensions& given, const TDesignAsk& ask);

} // namespace torotare::design
