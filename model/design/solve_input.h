#pragma once

#include "model/design/corners_mm.h"
#include "model/design/design_target.h"
#include "model/profile.h"

#include <optional>

namespace torotare::design {

// The longest length a design searches: 1,000 km. The two inputs whose
// volume grows without bound (the height, the outer diameter) are searched
// up to it.
inline constexpr long double MaxDesignLengthMm = 1e9L;

// The values an input may take in `tank`, the other inputs as they are: the
// lengths from where the cavity vanishes (a height of twice the wall, an
// outer diameter of the inner one and four walls) or from 0 (the inner
// diameter, the wall) to where it vanishes or MaxDesignLengthMm, in mm; a
// slider's positions 0 to SliderMaximum. Corners held in mm narrow the
// lengths' ranges to where they fit. Empty ranges shrink to their low end.
struct TInputRange {
  long double Low = 0;
  long double High = 0;
};
TInputRange InputRangeOf(const TTankDimensions& tank, TDesignInput input, const TCornersHeld& corners = {});

// The input's value in `tank`: a length in mm, a slider's position.
long double InputValueOf(const TTankDimensions& tank, TDesignInput input);

// `tank` with the input at `value`: the wall rounded to its double as a read
// rounds it, a position taken to its fraction (FractionOfPosition).
TTankDimensions WithInput(TTankDimensions tank, TDesignInput input, long double value);

// A tank with the solved input at one value, and what it holds.
struct TSolvedTank {
  long double Value = 0; // mm, or a slider's position
  TTankDimensions Tank;
  double TotalMm3 = 0;
  double UsableMm3 = 0;
};

struct TSolvedInput {
  TDesignInput Input = TDesignInput::Height;
  // The input's value at which the tank holds the target, to some 10⁻⁹ of
  // the input's range.
  long double Root = 0;
  // The root as typed: to 0.01 mm, or to 0.01 of a slider's position.
  TSolvedTank Shown;
  // A slider's whole position next to the root (of the two either side,
  // the one whose volume comes closer to the target): what the window's
  // sliders can be set to. None for a length.
  std::optional<TSolvedTank> Whole;
};

// Solves `input` so that `tank` holds `target`, every other input as given:
// corners typed in mm (`corners`) keep their millimetres, their sliders'
// fractions following the solved length.
//
// The volume need not be monotone in the input (the shape's is not), so the
// search brackets over the whole of the input's range: samples across it,
// the local extremes among them refined (golden section), and each change of
// side of the target closed by Brent's method. Of several roots it takes the
// one nearest the input's value in `tank`, the least change to the tank as
// given; where a stretch of values holds the target (a slider that the
// corners' height of 0 makes idle), the given value itself if it is one.
// A target within half a millilitre of the most (or the least) the input
// reaches is reached there.
//
// Raises EDesignInput for a target CheckTarget refuses, a wall, inner
// diameter or length of `tank` that is negative or not finite where the
// input is another, or a slider solved whose corner is held in mm; what
// WithCornersMm raises for a held corner that no value of the input fits;
// ENoSolution when no value of the input's range holds the
// target, naming both ranges; and what MakeCavityProfile raises.
TSolvedInput SolveForVolume(const TTankDimensions& tank, TDesignInput input, const TVolumeTarget& target,
                            const TCornersHeld& corners = {});

} // namespace torotare::design
