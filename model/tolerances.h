#pragma once

#include "model/errors.h"
#include "model/field_blame.h"
#include "model/tank.h"

#include <optional>
#include <string>

namespace torotare {

// The ± limits, in mm, of the four dimensions a tank's drawing tolerances; 0
// takes a dimension as exact. The sliders shape the corners in proportion to
// the dimensions and carry no tolerance of their own.
struct TTolerances {
  double OuterDiameterMm = 0;
  double InnerDiameterMm = 0;
  double OverallHeightMm = 0;
  double WallThicknessMm = 0;

  bool Any() const { return OuterDiameterMm > 0 || InnerDiameterMm > 0 || OverallHeightMm > 0 || WallThicknessMm > 0; }
  bool operator==(const TTolerances&) const = default;
};

// Why a tolerance makes no tank.
enum class TToleranceFault {
  NotANumber,      // a NaN or an infinity
  Negative,
  AtLeastTheDimension, // the dimension at the low end of its tolerance would be 0 or less
  LeavesNoWall,        // the wall at the low end of its tolerance would be 0 or less
  // Every dimension at the end of its tolerance that shrinks the cavity would
  // leave it no width (the outer wall at or inside the inner one) or no height.
  LeavesNoCavityWidth,
  LeavesNoCavityHeight,
};

// The tolerance to blame and the limit it must stay below, in mm (0 for a
// NaN or a negative one: it must be a number of at least 0). A cavity's
// limit is this tolerance's with the others as given.
struct TToleranceProblem {
  TTankField Field = TTankField::OuterDiameter;
  TToleranceFault Fault = TToleranceFault::NotANumber;
  double LimitMm = 0;

  bool operator==(const TToleranceProblem&) const = default;
};

// The first problem of `tolerances` on `tank`, none when every tank the
// tolerances allow is a tank with a cavity: NaNs and negatives first (in the
// order outer, inner, height, wall), then each tolerance against its own
// dimension, then the cavity at the tolerances' ends, blamed on the first
// tolerance (outer, inner, wall for the width; height, wall for the height)
// that could be made small enough to leave one.
std::optional<TToleranceProblem> ToleranceProblem(const TTank& tank, const TTolerances& tolerances);

// The problem in one English line, numbers with a point, naming the
// dimension: "The wall thickness's tolerance must be less than 2.5 mm: the
// thinnest wall would be none".
std::string ToleranceProblemText(const TToleranceProblem& problem);

// A tolerance that makes no tank; blames its field (BlamedField) as well.
class EToleranceOutOfRange : public ECalibrationInput {
public:
  explicit EToleranceOutOfRange(const TToleranceProblem& problem)
      : ECalibrationInput(ToleranceProblemText(problem)), Problem(problem) {}

  TToleranceProblem Problem;
};

// Raises EFieldFault<EToleranceOutOfRange> for ToleranceProblem's problem.
void CheckTolerances(const TTank& tank, const TTolerances& tolerances);

} // namespace torotare
