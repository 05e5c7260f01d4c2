#include "model/design/designed_tank.h"

#include "model/design/best_corners.h"
#include "model/design/design_errors.h"
#include "model/design/solve_input.h"


namespace torotare::design {

namespace {

constexpr int MaxRounds = 8;

TTankDimensions Solved(const TTankDimensions& tank, const TDesignAsk& ask) {
  return SolveForVolume(tank, *ask.SolvedLength, ask.Target).Shown.Tank;
}

TTankDimensions BestOf(const TTankDimensions& space, const TDesignAsk& ask) {
  TBestCornersRequest request;
  request.Space = space;
  request.MinCornerMm = *ask.MinCornerMm;
  request.FillPercent = ask.Target.FillPercent;
  return BestCornersFor(request).Whole.Tank;
}

} // namespace

TTank DesignedTank(const TTankDimensions& given, const TDesignAsk& ask) {
  if (ask.SolvedLength && IsSlider(*ask.SolvedLength))
    throw EDesignInput("Only a length can be solved for a tank's volume");
  TTankDimensions tank = given;
  if (ask.SolvedLength)
    tank = Solved(tank, ask);
  if (ask.MinCornerMm) {
    tank = BestOf(tank, ask);
    bool settled = !ask.SolvedLength;
    for (int round = 0; !settled && round < MaxRounds; ++round) {
      const TTankDimensions resolved = Solved(tank, ask);
      const TTankDimensions best = BestOf(resolved, ask);
      settled = best.Shape == tank.Shape && best.Fullness == tank.Fullness;
      tank = settled ? resolved : best;
    }
    // Corners that still move after the last round: the length is solved
    // for the last of them, so that the tank holds the target.
    if (!settled)
      tank = Solved(tank, ask);
  }
  const std::optional<TTank> whole = WholeTankOf(tank);
  if (!whole)
    throw EDesignInput("The sliders are not at whole positions");
  return *whole;
}

} // namespace torotare::design
