#include "design_reference.h"
#include "model/design/best_corners.h"
#include "model/design/design_errors.h"
#include "model/design/shell.h"
#include "model/level_for_volume.h"
#include "model/tank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace torotare::design {
namespace {

using testing::PappusTotalMm3;
using testing::SectionOf;
using testing::TDrawnTank;

constexpr double Millilitre = 1000; // mm³

struct TSpaceCase {
  const char* Name;
  TTankDimensions Space;
  double MinCornerMm;
};

TDrawnTank DrawnAt(const TTankDimensions& space, long double shape, long double fullness) {
  return {space.OuterDiameter, space.InnerDiameter, space.OverallHeight, space.WallThickness, shape / 200,
          fullness / 200};
}

// The corners' semi-axes from the section's own definition.
bool Allowed(const TDrawnTank& t, double least) {
  const auto s = SectionOf(t);
  return s.ao >= least - 1e-6 && s.ai >= least - 1e-6 && s.c >= least - 1e-6;
}

struct TBrute {
  int Shape = -1, Fullness = -1;
  long double Best = 0;
  long double MostUsable = 0;
};

// Every pair of whole positions, in the order the search takes them (the
// first of equals kept): the most total, or the least steel that holds the
// floor. The steel is the model's, which its own tests hold to the polygon.
TBrute BruteForce(const TTankDimensions& space, double least, std::optional<double> floor) {
  TBrute brute;
  brute.Best = std::numeric_limits<long double>::infinity();
  for (int s = 0; s <= 200; ++s)
    for (int f = 0; f <= 200; ++f) {
      const TDrawnTank t = DrawnAt(space, s, f);
      if (!Allowed(t, least))
        continue;
      const long double total = PappusTotalMm3(t);
      brute.MostUsable = std::max(brute.MostUsable, total * 0.8L);
      long double cost = -total;
      if (floor) {
        if (total * 0.8L < *floor - 500)
          continue;
        TTankDimensions d = space;
        d.Shape = SliderFraction(s, 200);
        d.Fullness = SliderFraction(f, 200);
        cost = ShellGeometryOf(d).SteelMm3;
      }
      if (cost < brute.Best) {
        brute = {s, f, cost, brute.MostUsable};
      }
    }
  return brute;
}

const TSpaceCase Spaces[] = {
    // A wheel well: Ø640 × 260 mm, a hub clearance of 180 mm, a
    // 3 mm wall, a press that makes corners of 40 mm at least.
    {"wheel well", MakeTank(640, 180, 260, 3, 77, 80).Dimensions, 40},
    // Corners of at least nearly half the ring's width: only a few shape
    // positions about the middle are allowed.
    {"narrow ring", MakeTank(420, 300, 300, 2, 77, 80).Dimensions, 27},
    // Shallow and wide: the corner height binds first.
    {"shallow", MakeTank(700, 150, 120, 2.5L, 77, 80).Dimensions, 25.5},
};

TEST(BestCorners, AreTheExhaustiveSearchsBest) {
  for (const TSpaceCase& c : Spaces) {
    SCOPED_TRACE(c.Name);
    TBestCornersRequest request;
    request.Space = c.Space;
    request.MinCornerMm = c.MinCornerMm;
    const TBestCorners best = BestCornersFor(request);
    const TBrute brute = BruteForce(c.Space, c.MinCornerMm, std::nullopt);
    EXPECT_EQ(best.Whole.ShapePosition, brute.Shape);
    EXPECT_EQ(best.Whole.FullnessPosition, brute.Fullness);
    EXPECT_NEAR(best.Whole.TotalMm3, static_cast<double>(-brute.Best), Millilitre);

    // The positions between do at least as well, with allowed corners; a
    // total is largest where the corners are as small as the press allows,
    // so here every corner's semi-axis is the limit itself.
    const TCornerChoice& free = best.Continuous;
    EXPECT_GE(free.TotalMm3, best.Whole.TotalMm3);
    const TDrawnTank drawn = DrawnAt(c.Space, free.ShapePosition, free.FullnessPosition);
    EXPECT_NEAR(free.TotalMm3, static_cast<double>(PappusTotalMm3(drawn)), Millilitre);
    EXPECT_TRUE(Allowed(drawn, c.MinCornerMm));
    EXPECT_NEAR(free.Corners.HeightMm, c.MinCornerMm, 1e-6);
    EXPECT_NEAR(std::min(free.Corners.OuterWidthMm, free.Corners.InnerWidthMm), c.MinCornerMm, 1e-6);
  }
}

// The figures some 1,150 runs by hand found for the wheel well: the best
// whole sliders hold about 71.50 l, where the window's default sliders give
// 64.50 l.
TEST(BestCorners, GiveTheWheelWellElevenPercentMore) {
  TBestCornersRequest request;
  request.Space = MakeTank(640, 180, 260, 3, 77, 80).Dimensions;
  request.MinCornerMm = 40;
  const TBestCorners best = BestCornersFor(request);
  EXPECT_NEAR(best.Whole.TotalMm3 / 1e6, 71.50, 0.005);
  EXPECT_NEAR(static_cast<double>(PappusTotalMm3(DrawnAt(request.Space, 77, 80))) / 1e6, 64.50, 0.005);
  EXPECT_TRUE(WholeTankOf(best.Whole.Tank));
}

// With a usable floor: the least steel of every pair that holds it.
TEST(BestCorners, LeastSteelForAUsableFloor) {
  for (const TSpaceCase& c : Spaces) {
    SCOPED_TRACE(c.Name);
    TBestCornersRequest request;
    request.Space = c.Space;
    request.MinCornerMm = c.MinCornerMm;
    const double floor = static_cast<double>(BruteForce(c.Space, c.MinCornerMm, std::nullopt).MostUsable * 0.9L);
    request.UsableFloorMm3 = floor;
    const TBestCorners best = BestCornersFor(request);
    const TBrute brute = BruteForce(c.Space, c.MinCornerMm, floor);
    EXPECT_EQ(best.Whole.ShapePosition, brute.Shape);
    EXPECT_EQ(best.Whole.FullnessPosition, brute.Fullness);
    EXPECT_NEAR(best.Whole.SteelMm3, static_cast<double>(brute.Best), 1);

    const TCornerChoice& free = best.Continuous;
    EXPECT_LE(free.SteelMm3, best.Whole.SteelMm3);
    EXPECT_GE(free.UsableMm3, floor - Millilitre / 2);
    EXPECT_TRUE(Allowed(DrawnAt(c.Space, free.ShapePosition, free.FullnessPosition), c.MinCornerMm));
  }
}

TBestCornersRequest Request(const TTankDimensions& space, double least, std::optional<double> floor = {}) {
  TBestCornersRequest request;
  request.Space = space;
  request.MinCornerMm = least;
  request.UsableFloorMm3 = floor;
  return request;
}

TEST(BestCorners, RefuseWhatTheSpaceCannotGive) {
  const TTankDimensions well = MakeTank(640, 180, 260, 3, 77, 80).Dimensions; // cavity 224 wide, 254 high
  try {
    BestCornersFor(Request(well, 112.5));
    ADD_FAILURE() << "no error";
  } catch (const ENoRoomForCorners& e) {
    EXPECT_EQ(e.MostMm, 112);
    EXPECT_STREQ(e.what(), "Corners of at least 112.5 mm do not fit the space: its corners reach at most 112 mm");
  }
  // Exactly half the width still fits: both corners half the width.
  EXPECT_EQ(BestCornersFor(Request(well, 112)).Whole.ShapePosition, 100);

  const double most = static_cast<double>(BruteForce(well, 40, std::nullopt).MostUsable);
  try {
    BestCornersFor(Request(well, 40, most + 2 * Millilitre));
    ADD_FAILURE() << "no error";
  } catch (const ESpaceTooSmall& e) {
    EXPECT_NEAR(e.MostMm3, most, Millilitre);
  }
  EXPECT_THROW(BestCornersFor(Request(well, -1)), EDesignInput);
  EXPECT_THROW(BestCornersFor(Request(well, NAN)), EDesignInput);
  EXPECT_THROW(BestCornersFor(Request(well, 40, -5)), EDesignInput);
  EXPECT_THROW(BestCornersFor(Request(MakeTank(100, 180, 260, 3, 77, 80).Dimensions, 0)), EEmptyCavity);
}

} // namespace
} // namespace torotare::design
