#include "model/design/solve_input.h"

#include "model/design/design_errors.h"
#include "model/design/root_search.h"
#include "model/tank_inputs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace torotare::design {

namespace {

// Samples across the range: enough that a turn of the volume (the shape's,
// below the slider's middle) is seen from many sides.
constexpr int SampleCount = 400;

// Half a millilitre: a target that close to the most an input reaches is
// reached, as a volume that rounds to the total's millilitres is the full
// tank.
constexpr double ReachMm3 = 500;

long double RoundedToHundredth(long double x) { return roundl(x * 100) / 100; }

// The value as typed, kept inside the range: a root a hair above its low end
// would round below it.
long double ShownValue(long double root, const TInputRange& range) {
  long double value = RoundedToHundredth(root);
  if (value < range.Low)
    value = ceill(range.Low * 100) / 100;
  if (value > range.High)
    value = floorl(range.High * 100) / 100;
  return std::clamp(value, range.Low, range.High);
}

void CheckTank(const TTankDimensions& tank, TDesignInput input, const TCornersHeld& corners) {
  if (!std::isfinite(tank.OuterDiameter) || !std::isfinite(tank.InnerDiameter) ||
      !std::isfinite(tank.OverallHeight) || !std::isfinite(tank.WallThickness) || !std::isfinite(tank.Shape) ||
      !std::isfinite(tank.Fullness))
    throw EDesignInput("The tank's dimensions are not numbers");
  if (input != TDesignInput::WallThickness && tank.WallThickness < 0)
    throw EDesignInput("The wall thickness cannot be negative");
  if (input != TDesignInput::InnerDiameter && tank.InnerDiameter < 0)
    throw EDesignInput("The inner diameter cannot be negative");
  if ((input == TDesignInput::Fullness && corners.HeightMm) || (input == TDesignInput::Shape && corners.InnerWidthMm))
    throw EDesignInput("A slider whose corner is given in mm cannot be solved");
}

// Held corners must fit the tank at some value of the input: the range
// leaves room for the corner the input sizes, so a value inside it tries
// the other (the given value may be a placeholder, a length left empty).
void CheckCornersFit(const TTankDimensions& tank, TDesignInput input, const TCornersHeld& corners,
                     const TInputRange& range) {
  if (!corners.Any())
    return;
  const long double inside = range.High < MaxDesignLengthMm ? (range.Low + range.High) / 2
                                                            : range.Low + std::max(fabsl(range.Low), 1.0L);
  (void)WithCornersMm(WithInput(tank, input, inside), corners);
}

// The held corners in `tank`'s cavity. The range keeps them inside it; at its
// very ends the profile's rounding may leave the room an ulp short, and the
// corner is then the room there is.
TTankDimensions HoldingCorners(const TTankDimensions& tank, const TCornersHeld& corners) {
  if (!corners.Any())
    return tank;
  const TCavityProfile cavity = MakeCavityProfile(tank);
  TCornersHeld fitted = corners;
  if (fitted.HeightMm)
    fitted.HeightMm = std::clamp(*fitted.HeightMm, 0.0, std::max(cavity.Height / 2, 0.0));
  if (fitted.InnerWidthMm)
    fitted.InnerWidthMm = std::clamp(
        *fitted.InnerWidthMm, 0.0,
        std::max(static_cast<double>(static_cast<long double>(cavity.OuterRadius) - cavity.InnerRadius), 0.0));
  return WithCornersMm(tank, fitted);
}

class TTankVolume {
public:
  TTankVolume(const TTankDimensions& tank, TDesignInput input, const TVolumeTarget& target,
              const TCornersHeld& corners)
      : Tank(tank), Input(input), Target(target), Corners(corners) {}

  TTankDimensions TankAt(long double value) const { return HoldingCorners(WithInput(Tank, Input, value), Corners); }

  TSolvedTank At(long double value) const {
    TSolvedTank solved;
    solved.Value = value;
    solved.Tank = TankAt(value);
    solved.TotalMm3 = HeldMm3(MakeCavityProfile(solved.Tank), TVolumeKind::Total, Target.FillPercent);
    solved.UsableMm3 = UsableMm3(solved.TotalMm3, Target.FillPercent);
    return solved;
  }

  double HeldAt(long double value) const {
    return HeldMm3(MakeCavityProfile(TankAt(value)), Target.Kind, Target.FillPercent);
  }

  double Held(const TSolvedTank& solved) const {
    return Target.Kind == TVolumeKind::Total ? solved.TotalMm3 : solved.UsableMm3;
  }

private:
  TTankDimensions Tank;
  TDesignInput Input;
  TVolumeTarget Target;
  TCornersHeld Corners;
};

} // namespace

TInputRange InputRangeOf(const TTankDimensions& tank, TDesignInput input, const TCornersHeld& corners) {
  const long double wall = tank.WallThickness;
  // Room for the held corners: twice their height, their inner width.
  const long double height = 2 * static_cast<long double>(corners.HeightMm.value_or(0));
  const long double width = corners.InnerWidthMm.value_or(0);
  TInputRange range;
  switch (input) {
  case TDesignInput::Height:
    range.Low = 2 * wall + height;
    range.High = MaxDesignLengthMm;
    break;
  case TDesignInput::OuterDiameter:
    range.Low = tank.InnerDiameter + 4 * wall + 2 * width;
    range.High = MaxDesignLengthMm;
    break;
  case TDesignInput::InnerDiameter:
    range.High = tank.OuterDiameter - 4 * wall - 2 * width;
    break;
  case TDesignInput::WallThickness:
    range.High = std::min((tank.OverallHeight - height) / 2, (tank.OuterDiameter - tank.InnerDiameter - 2 * width) / 4);
    break;
  case TDesignInput::Shape:
  case TDesignInput::Fullness:
    range.High = SliderMaximum;
    break;
  }
  range.High = std::max(range.High, range.Low);
  return range;
}

long double InputValueOf(const TTankDimensions& tank, TDesignInput input) {
  switch (input) {
  case TDesignInput::Height:
    return tank.OverallHeight;
  case TDesignInput::OuterDiameter:
    return tank.OuterDiameter;
  case TDesignInput::InnerDiameter:
    return tank.InnerDiameter;
  case TDesignInput::WallThickness:
    return tank.WallThickness;
  case TDesignInput::Shape:
    return PositionOfFraction(tank.Shape);
  case TDesignInput::Fullness:
    return PositionOfFraction(tank.Fullness);
  }
  return 0;
}

TTankDimensions WithInput(TTankDimensions tank, TDesignInput input, long double value) {
  switch (input) {
  case TDesignInput::Height:
    tank.OverallHeight = value;
    break;
  case TDesignInput::OuterDiameter:
    tank.OuterDiameter = value;
    break;
  case TDesignInput::InnerDiameter:
    tank.InnerDiameter = value;
    break;
  case TDesignInput::WallThickness:
    tank.WallThickness = RoundedWallThickness(value);
    break;
  case TDesignInput::Shape:
    tank.Shape = FractionOfPosition(value);
    break;
  case TDesignInput::Fullness:
    tank.Fullness = FractionOfPosition(value);
    break;
  }
  return tank;
}

TSolvedInput SolveForVolume(const TTankDimensions& tank, TDesignInput input, const TVolumeTarget& target,
                            const TCornersHeld& corners) {
  CheckTarget(target);
  CheckTank(tank, input, corners);
  const TInputRange range = InputRangeOf(tank, input, corners);
  CheckCornersFit(tank, input, corners, range);
  const TTankVolume volume(tank, input, target, corners);
  const auto miss = [&](long double x) { return static_cast<long double>(volume.HeldAt(x)) - target.VolumeMm3; };

  // The height and the outer diameter grow the volume without bound: the
  // samples span from the low end to the first doubling that holds the
  // target (or the given value, if further), not to MaxDesignLengthMm.
  long double high = range.High;
  const long double given = std::clamp(InputValueOf(tank, input), range.Low, range.High);
  if (input == TDesignInput::Height || input == TDesignInput::OuterDiameter) {
    long double step = std::max(fabsl(range.Low), 1.0L);
    high = std::min(range.Low + step, range.High);
    while (high < range.High && miss(high) < 0) {
      step *= 2;
      high = std::min(range.Low + step, range.High);
    }
    high = std::max(high, given);
  }

  const TSampledFunction sampled = SampleAcross(miss, range.Low, high, SampleCount, given);
  const std::vector<long double> roots = RootsOf(miss, sampled, ReachMm3);
  if (roots.empty()) {
    // Sampled short of the range's end (a target below the least): the
    // volume goes on growing to the end.
    const long double most = std::max(sampled.Most.Value, high < range.High ? miss(range.High) : sampled.Most.Value);
    throw ENoSolution(input, target, range.Low, range.High, static_cast<double>(sampled.Least.Value + target.VolumeMm3),
                      static_cast<double>(most + target.VolumeMm3));
  }

  TSolvedInput solved;
  solved.Input = input;
  solved.Root = *std::min_element(roots.begin(), roots.end(), [&](long double a, long double b) {
    return fabsl(a - given) < fabsl(b - given);
  });
  solved.Shown = volume.At(ShownValue(solved.Root, range));
  if (IsSlider(input)) {
    const long double below = std::clamp(floorl(solved.Root), range.Low, range.High);
    const long double above = std::clamp(ceill(solved.Root), range.Low, range.High);
    const TSolvedTank low = volume.At(below), up = volume.At(above);
    const double lowMiss = std::fabs(volume.Held(low) - target.VolumeMm3);
    const double upMiss = std::fabs(volume.Held(up) - target.VolumeMm3);
    const bool lowNearer = lowMiss < upMiss || (lowMiss == upMiss && solved.Root - below <= above - solved.Root);
    solved.Whole = lowNearer ? low : up;
  }
  return solved;
}

} // namespace torotare::design
