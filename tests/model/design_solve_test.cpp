#include "design_reference.h"
#include "model/design/design_errors.h"
#include "model/design/solve_input.h"
#include "model/tank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace torotare::design {
namespace {

using testing::PappusTotalMm3;
using testing::TDrawnTank;

constexpr double Millilitre = 1000; // mm³

TDrawnTank Drawn(const TTankDimensions& d) {
  return {d.OuterDiameter, d.InnerDiameter, d.OverallHeight, d.WallThickness, d.Shape, d.Fullness};
}

double Held(const TTankDimensions& d, TVolumeKind kind) {
  const long double total = PappusTotalMm3(Drawn(d));
  return static_cast<double>(kind == TVolumeKind::Total ? total : total * 0.8L);
}

// The independent volume with `input` at `value`, a slider's value a position.
double HeldWith(TTankDimensions d, TDesignInput input, long double value, TVolumeKind kind) {
  TDrawnTank t = Drawn(d);
  switch (input) {
  case TDesignInput::Height: t.OverallHeight = value; break;
  case TDesignInput::OuterDiameter: t.OuterDiameter = value; break;
  case TDesignInput::InnerDiameter: t.InnerDiameter = value; break;
  case TDesignInput::WallThickness: t.Wall = value; break;
  case TDesignInput::Shape: t.Shape = value / 200; break;
  case TDesignInput::Fullness: t.Fullness = value / 200; break;
  }
  const long double total = PappusTotalMm3(t);
  return static_cast<double>(kind == TVolumeKind::Total ? total : total * 0.8L);
}

TEST(SolveForVolume, IndependentVolumeMatchesTheRecordedTotal) {
  // The default tank's total, 44 521 738.73 mm³, as the volume's own tests
  // record it: the reference is right before it judges anything.
  EXPECT_NEAR(static_cast<double>(PappusTotalMm3(TDrawnTank{})), 44'521'738.73, 0.01);
}

// By hand it took 17 runs of --total to find the catalogue's 61 l at
// 630 × 200 mm with a 3 mm wall: a height of 260.54 mm.
TEST(SolveForVolume, FindsTheCatalogueHeight) {
  const TTank tank = MakeTank(630, 200, 200, 3, 77, 80);
  const TSolvedInput solved = SolveForVolume(tank.Dimensions, TDesignInput::Height, {TVolumeKind::Total, 61e6});
  EXPECT_NEAR(HeldWith(tank.Dimensions, TDesignInput::Height, solved.Root, TVolumeKind::Total), 61e6, Millilitre);
  EXPECT_EQ(solved.Shown.Value, 26054 / 100.0L);
  EXPECT_EQ(solved.Shown.Tank.OverallHeight, 26054 / 100.0L);
  EXPECT_NEAR(solved.Shown.TotalMm3, Held(solved.Shown.Tank, TVolumeKind::Total), Millilitre);
  EXPECT_EQ(solved.Shown.UsableMm3, static_cast<double>(solved.Shown.TotalMm3 * 80.0L / 100));
  EXPECT_FALSE(solved.Whole);
}

// Random tanks, inputs and targets: each target is the independent volume
// at a value drawn inside the input's range, so a root exists. The volume is
// monotone in the four lengths and the fullness, whose only root is the value
// drawn; the shape's volume turns below its middle, so its root need only
// hold the target and be no farther from the tank's own position than the
// value drawn.
TEST(SolveForVolume, MatchesIndependentRootsOfRandomTanks) {
  std::mt19937 random(20260315);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  for (int trial = 0; trial < 240; ++trial) {
    const double outer = uniform(400, 900), inner = uniform(60, outer / 2), height = uniform(120, 420),
                 wall = uniform(1.5, 5);
    const int shape = std::uniform_int_distribution<int>(0, 200)(random);
    const int fullness = std::uniform_int_distribution<int>(0, 190)(random);
    const TTankDimensions tank = MakeTank(outer, inner, height, wall, shape, fullness).Dimensions;
    const auto input = static_cast<TDesignInput>(trial % 6);
    const TVolumeKind kind = trial % 4 == 3 ? TVolumeKind::Usable : TVolumeKind::Total;

    long double drawn = 0;
    switch (input) {
    case TDesignInput::Height: drawn = uniform(2 * wall + 20, 3 * height); break;
    case TDesignInput::OuterDiameter: drawn = uniform(inner + 4 * wall + 40, 2 * outer); break;
    case TDesignInput::InnerDiameter: drawn = uniform(0, outer - 4 * wall - 40); break;
    case TDesignInput::WallThickness: drawn = uniform(0.2, 0.9 * std::min(height / 2, (outer - inner) / 4)); break;
    case TDesignInput::Shape:
    case TDesignInput::Fullness: drawn = uniform(0, 200); break;
    }
    const double target = HeldWith(tank, input, drawn, kind);
    SCOPED_TRACE(::testing::Message() << "trial " << trial << ": " << outer << " × " << inner << " × " << height
                                      << ", wall " << wall << ", sliders " << shape << "/" << fullness << ", input "
                                      << static_cast<int>(input) << " at " << static_cast<double>(drawn));

    const TSolvedInput solved = SolveForVolume(tank, input, {kind, target});
    EXPECT_NEAR(HeldWith(tank, input, solved.Root, kind), target, Millilitre);
    if (input == TDesignInput::Shape) {
      const long double given = shape;
      EXPECT_LE(fabsl(solved.Root - given), fabsl(drawn - given) + 0.01L);
    } else {
      EXPECT_NEAR(static_cast<double>(solved.Root), static_cast<double>(drawn), 0.01);
    }
    // The value as typed is the root to 0.01, and the tank and its volumes
    // are that value's.
    EXPECT_NEAR(static_cast<double>(solved.Shown.Value), static_cast<double>(solved.Root), 0.005 + 1e-9);
    EXPECT_NEAR(solved.Shown.TotalMm3, Held(solved.Shown.Tank, TVolumeKind::Total), Millilitre);
    if (IsSlider(input)) {
      // Of the whole positions either side of the root, the one nearer the
      // target.
      ASSERT_TRUE(solved.Whole);
      const long double below = floorl(solved.Root), above = ceill(solved.Root);
      EXPECT_TRUE(solved.Whole->Value == below || solved.Whole->Value == above);
      const long double other = solved.Whole->Value == below ? above : below;
      EXPECT_LE(std::fabs(HeldWith(tank, input, solved.Whole->Value, kind) - target),
                std::fabs(HeldWith(tank, input, other, kind) - target) + Millilitre);
      EXPECT_TRUE(WholeTankOf(solved.Whole->Tank));
    }
  }
}

// Corners typed in mm keep their millimetres while a length is solved: the
// independent volume takes the section with those corners, and its root by
// bisection (the volume is monotone in each length).
TEST(SolveForVolume, KeepsCornersTypedInMillimetres) {
  const TTankDimensions tank = MakeTank(630, 200, 260, 3, 77, 80).Dimensions;
  const TCornersHeld corners{40, 150}; // the inner corners wider than half the ring: the arcs meet
  const auto independent = [&](TDesignInput input, long double value) {
    TDrawnTank t = Drawn(tank);
    if (input == TDesignInput::Height) t.OverallHeight = value;
    if (input == TDesignInput::OuterDiameter) t.OuterDiameter = value;
    if (input == TDesignInput::InnerDiameter) t.InnerDiameter = value;
    if (input == TDesignInput::WallThickness) t.Wall = value;
    testing::TSection s = testing::SectionOf(t);
    s.c = 40;
    s.ai = 150;
    s.ao = (s.R - s.r) - 150;
    return PappusTotalMm3(s);
  };
  const struct {
    TDesignInput Input;
    long double Low, High; // a bracket of the root
  } cases[] = {
      {TDesignInput::Height, 86, 2000},
      {TDesignInput::OuterDiameter, 512, 3000},
      {TDesignInput::InnerDiameter, 0, 318},
      {TDesignInput::WallThickness, 0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Input));
    const double target = 60e6;
    long double low = c.Low, high = c.High;
    const bool rising = independent(c.Input, high) > independent(c.Input, low);
    for (int i = 0; i < 200; ++i) {
      const long double middle = (low + high) / 2;
      ((independent(c.Input, middle) < target) == rising ? low : high) = middle;
    }
    const TSolvedInput solved = SolveForVolume(tank, c.Input, {TVolumeKind::Total, target}, corners);
    EXPECT_NEAR(static_cast<double>(solved.Root), static_cast<double>(low), 0.01);
    const TCornersMm kept = CornersOf(MakeCavityProfile(solved.Shown.Tank));
    EXPECT_NEAR(kept.HeightMm, 40, 1e-9);
    EXPECT_NEAR(kept.InnerWidthMm, 150, 1e-9);
  }

  // A height too low for two corners of 40 mm is out of the range.
  try {
    SolveForVolume(tank, TDesignInput::Height, {TVolumeKind::Total, 1e6}, corners);
    ADD_FAILURE() << "no error";
  } catch (const ENoSolution& e) {
    EXPECT_EQ(e.InputLow, 86);
    EXPECT_EQ(e.InputHigh, MaxDesignLengthMm);
    EXPECT_NEAR(e.VolumeLowMm3, independent(TDesignInput::Height, 86), Millilitre);
    EXPECT_NEAR(e.VolumeHighMm3, independent(TDesignInput::Height, MaxDesignLengthMm), 1e-9 * e.VolumeHighMm3);
  }
  EXPECT_THROW(SolveForVolume(tank, TDesignInput::Fullness, {TVolumeKind::Total, 50e6}, corners), EDesignInput);
  // Only the height given is too low for corners of 130 mm: solving it
  // makes room. An inner corner wider than the ring fits no height.
  EXPECT_NEAR(CornersOf(MakeCavityProfile(
                            SolveForVolume(tank, TDesignInput::Height, {TVolumeKind::Total, 60e6}, {130, {}}).Shown.Tank))
                  .HeightMm,
              130, 1e-9);
  EXPECT_THROW(SolveForVolume(tank, TDesignInput::Height, {TVolumeKind::Total, 50e6}, {{}, 213}), ECornerDoesNotFit);
}

// A target no value reaches names both ranges: the input's and the volumes
// it holds over it, here at the ends of a monotone range.
TEST(SolveForVolume, RefusesATargetBeyondTheInputsReach) {
  const TTankDimensions tank = MakeTank(630, 200, 260, 3, 77, 80).Dimensions;
  const struct {
    TDesignInput Input;
    long double Low, High; // the input's range
    long double Least, Most; // where the independent volume is least and most
  } cases[] = {
      // The fullness lowers the corners to nothing; the inner diameter and
      // the wall hold the most at 0 and nothing where the ring closes.
      {TDesignInput::Fullness, 0, 200, 0, 200},
      {TDesignInput::InnerDiameter, 0, 618, 618, 0},
      {TDesignInput::WallThickness, 0, 107.5, 107.5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Input));
    const double most = HeldWith(tank, c.Input, c.Most, TVolumeKind::Total);
    try {
      SolveForVolume(tank, c.Input, {TVolumeKind::Total, most + 2 * Millilitre});
      ADD_FAILURE() << "no error";
    } catch (const ENoSolution& e) {
      EXPECT_EQ(e.Input, c.Input);
      EXPECT_NEAR(static_cast<double>(e.InputLow), static_cast<double>(c.Low), 1e-9);
      EXPECT_NEAR(static_cast<double>(e.InputHigh), static_cast<double>(c.High), 1e-9);
      EXPECT_NEAR(e.VolumeHighMm3, most, Millilitre);
      EXPECT_NEAR(e.VolumeLowMm3, HeldWith(tank, c.Input, c.Least, TVolumeKind::Total), Millilitre);
    }
    // Half a millilitre short of the most is the most itself.
    const TSolvedInput reached = SolveForVolume(tank, c.Input, {TVolumeKind::Total, most + 0.4 * Millilitre});
    EXPECT_NEAR(static_cast<double>(reached.Root), static_cast<double>(c.Most), 1e-3);
  }

  try {
    SolveForVolume(tank, TDesignInput::Fullness, {TVolumeKind::Usable, 90e6});
    ADD_FAILURE() << "no error";
  } catch (const ENoSolution& e) {
    EXPECT_EQ(NoSolutionMessage(e, ","), "No position of the fullness slider gives a usable volume of 90 l (at "
                                         "80 %): positions of 0 to 200 give 44,248 to 55,369 l");
  }
}

// Square-cornered in height (fullness 200), the shape moves nothing: every
// position holds the same, so that volume is met at the tank's own position
// and any other is refused with a range of one volume.
TEST(SolveForVolume, AnIdleSliderKeepsItsPosition) {
  const TTankDimensions tank = MakeTank(630, 200, 260, 3, 77, 200).Dimensions;
  const double box = Held(tank, TVolumeKind::Total);
  const TSolvedInput same = SolveForVolume(tank, TDesignInput::Shape, {TVolumeKind::Total, box});
  EXPECT_EQ(same.Root, 77);
  EXPECT_EQ(same.Whole->Value, 77);
  try {
    SolveForVolume(tank, TDesignInput::Shape, {TVolumeKind::Total, box - 10 * Millilitre});
    ADD_FAILURE() << "no error";
  } catch (const ENoSolution& e) {
    EXPECT_EQ(e.VolumeLowMm3, e.VolumeHighMm3);
    EXPECT_NEAR(e.VolumeLowMm3, box, Millilitre);
  }
}

TEST(SolveForVolume, RefusesTargetsThatAreNoVolume) {
  const TTankDimensions tank = MakeTank(630, 200, 260, 3, 77, 80).Dimensions;
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    TVolumeTarget Target;
    const char* Message;
  } cases[] = {
      {{TVolumeKind::Total, -1}, "The wanted volume must be more than 0"},
      {{TVolumeKind::Total, 0}, "The wanted volume must be more than 0"},
      {{TVolumeKind::Total, NAN}, "The wanted volume is not a number"},
      {{TVolumeKind::Usable, inf}, "The wanted volume is not a number"},
      {{TVolumeKind::Usable, 1e6, 0}, "The fill limit must be more than 0 and at most 100 %"},
      {{TVolumeKind::Usable, 1e6, 120}, "The fill limit must be more than 0 and at most 100 %"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      SolveForVolume(tank, TDesignInput::Height, c.Target);
      ADD_FAILURE() << "no error";
    } catch (const EDesignInput& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
}

} // namespace
} // namespace torotare::design
