#include "model/design/best_corners.h"

#include "model/design/design_errors.h"
#include "model/design/root_search.h"
#include "model/design/shell.h"
#include "model/tank_inputs.h"
#include "model/volume.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace torotare::design {

namespace {

// A corner a nanometre short of the press's limit is the limit itself: the
// quotients in the profile round the figure typed by an ulp or two.
constexpr double CornerSlackMm = 1e-6;

// Half a millilitre, as the solver's reach: a usable volume that rounds to the
// floor's millilitres holds the floor.
constexpr double FloorSlackMm3 = 500;

constexpr long double Worst = std::numeric_limits<long double>::infinity();

class TSpace {
public:
  explicit TSpace(const TBestCornersRequest& request) : Request(request) {}

  TCornerChoice At(long double shapePosition, long double fullnessPosition) const {
    TCornerChoice choice;
    choice.ShapePosition = static_cast<double>(shapePosition);
    choice.FullnessPosition = static_cast<double>(fullnessPosition);
    choice.Tank = Request.Space;
    choice.Tank.Shape = FractionOfPosition(shapePosition);
    choice.Tank.Fullness = FractionOfPosition(fullnessPosition);
    const TCavityProfile profile = MakeCavityProfile(choice.Tank);
    choice.Corners = CornersOf(profile);
    choice.TotalMm3 = VolumeAtLevel(profile, profile.Height);
    choice.UsableMm3 = UsableMm3(choice.TotalMm3, Request.FillPercent);
    choice.SteelMm3 = ShellGeometryOf(profile, Request.Space.WallThickness).SteelMm3;
    return choice;
  }

  bool Reaches(double semiAxisMm) const { return semiAxisMm >= Request.MinCornerMm - CornerSlackMm; }
  bool WidthsAllowed(const TCornersMm& corners) const {
    return Reaches(corners.OuterWidthMm) && Reaches(corners.InnerWidthMm);
  }
  bool Allowed(const TCornersMm& corners) const { return WidthsAllowed(corners) && Reaches(corners.HeightMm); }

  bool HoldsFloor(const TCornerChoice& choice) const {
    return !Request.UsableFloorMm3 || choice.UsableMm3 >= *Request.UsableFloorMm3 - FloorSlackMm3;
  }

  // Lower is better: the steel of a tank that holds the floor, or the total
  // lost against none at all.
  long double Cost(const TCornerChoice& choice) const {
    if (!Request.UsableFloorMm3)
      return -static_cast<long double>(choice.TotalMm3);
    return HoldsFloor(choice) ? choice.SteelMm3 : Worst;
  }

  const TBestCornersRequest& Request;
};

void CheckRequest(const TBestCornersRequest& request) {
  if (std::isnan(request.MinCornerMm) || std::isinf(request.MinCornerMm))
    throw EDesignInput("The smallest corner is not a number");
  if (request.MinCornerMm < 0)
    throw EDesignInput("The smallest corner cannot be negative");
  CheckFillPercent(request.FillPercent);
  if (request.UsableFloorMm3)
    CheckTarget({TVolumeKind::Usable, *request.UsableFloorMm3, request.FillPercent});
}

// The positions, whole or between, at which every corner semi-axis a slider
// sets is at least `least` mm: the shape's corners are s·w and (1 − s)·w
// below the middle and (1 − s)·w above it, in a cavity w wide; the
// fullness's are (1 − f)·H/2, in a cavity H high.
struct TPositionRange {
  long double Low = 0;
  long double High = 0;
};
TPositionRange ShapeRange(long double least, long double width) {
  if (least <= 0)
    return {0, SliderMaximum};
  return {SliderMaximum * least / width, SliderMaximum * (1 - least / width)};
}
TPositionRange FullnessRange(long double least, long double height) {
  if (least <= 0)
    return {0, SliderMaximum};
  return {0, SliderMaximum * (1 - 2 * least / height)};
}

// The best choice of positions in [shape] × [fullness]: along the fullness
// for each whole shape position (and the range's ends), the best of those,
// then golden section between its neighbours. With a floor, the search
// along the fullness starts where the floor is first held (the usable volume
// grows as the corners lower), so that the least steel is found along the
// floor wherever it runs, not only beside the whole pair.
TCornerChoice ContinuousBest(const TSpace& space, TPositionRange shape, TPositionRange fullness) {
  const auto bestAlongFullness = [&](long double s) {
    long double low = fullness.Low;
    if (space.Request.UsableFloorMm3) {
      const long double floor = *space.Request.UsableFloorMm3;
      const TFunction lack = [&](long double f) { return space.At(s, f).UsableMm3 - floor; };
      const long double atHigh = lack(fullness.High);
      if (atHigh < 0)
        return TSample{fullness.High, Worst};
      const long double atLow = lack(fullness.Low);
      if (atLow < 0)
        low = BrentRoot(lack, fullness.Low, fullness.High, atLow, atHigh);
    }
    return GoldenLeast([&](long double f) { return space.Cost(space.At(s, f)); }, low, fullness.High);
  };
  const TFunction alongShape = [&](long double s) { return bestAlongFullness(s).Value; };

  std::vector<long double> starts = {shape.Low, shape.High};
  for (long double p = ceill(shape.Low); p <= shape.High; ++p)
    starts.push_back(p);
  TSample best{shape.Low, Worst};
  for (long double s : starts) {
    const long double cost = alongShape(s);
    if (cost < best.Value)
      best = {s, cost};
  }
  if (best.Value == Worst)
    return space.At(best.X, fullness.High);
  const TSample refined = GoldenLeast(alongShape, std::max(best.X - 1, shape.Low), std::min(best.X + 1, shape.High));
  const long double s = refined.Value < best.Value ? refined.X : best.X;
  return space.At(s, bestAlongFullness(s).X);
}

} // namespace

TBestCorners BestCornersFor(const TBestCornersRequest& request) {
  CheckRequest(request);
  const TSpace space(request);
  // The space's own cavity, whatever its sliders: refuses one with no room.
  (void)ShellGeometryOf(request.Space);
  const TCavityProfile cavity = MakeCavityProfile(request.Space);
  const long double width = static_cast<long double>(cavity.OuterRadius) - cavity.InnerRadius;
  const long double most = std::min(width, static_cast<long double>(cavity.Height)) / 2;
  if (request.MinCornerMm > most + CornerSlackMm)
    throw ENoRoomForCorners(request.MinCornerMm, static_cast<double>(most));

  // The shape sets the widths alone and the fullness the height alone, so
  // the allowed pairs are every allowed shape with every allowed fullness.
  std::vector<int> shapes, fullnesses;
  for (int p = 0; p <= SliderMaximum; ++p) {
    if (space.WidthsAllowed(space.At(p, 0).Corners))
      shapes.push_back(p);
    if (space.Reaches(space.At(0, p).Corners.HeightMm))
      fullnesses.push_back(p);
  }

  std::optional<TCornerChoice> best;
  long double bestCost = Worst;
  double mostUsable = -std::numeric_limits<double>::infinity();
  for (int s : shapes)
    for (int f : fullnesses) {
      const TCornerChoice choice = space.At(s, f);
      mostUsable = std::max(mostUsable, choice.UsableMm3);
      const long double cost = space.Cost(choice);
      if (cost < bestCost) {
        bestCost = cost;
        best = choice;
      }
    }
  if (!best)
    throw ESpaceTooSmall({TVolumeKind::Usable, request.UsableFloorMm3.value_or(0), request.FillPercent},
                         mostUsable, request.MinCornerMm);

  const TPositionRange shapeRange = ShapeRange(request.MinCornerMm, width);
  const TPositionRange fullnessRange = FullnessRange(request.MinCornerMm, cavity.Height);
  TCornerChoice refined = ContinuousBest(space, shapeRange, fullnessRange);
  if (!(space.Cost(refined) < bestCost && space.Allowed(refined.Corners)))
    refined = *best;
  return {*best, refined};
}

} // namespace torotare::design
