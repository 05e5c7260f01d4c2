#include "model/design/corners_mm.h"
#include "model/design/design_errors.h"
#include "model/design/design_target.h"
#include "model/tank.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torotare::design {
namespace {

// The default tank's cavity is 215 mm wide and 197 mm high.
TEST(CornersMm, GiveTheProfileTheCornersTyped) {
  const TTankDimensions tank = DefaultTank().Dimensions;
  const struct {
    const char* Name;
    double HeightMm, InnerMm;
    double OuterMm; // as the profile ties it to the inner width
  } cases[] = {
      {"flat floor: the outer as wide as the inner", 40, 40, 40},
      {"the arcs meet: the outer the rest of the width", 40, 160, 55},
      {"half-ellipse floor", 98.5, 107.5, 107.5},
      {"square", 0, 0, 0},
      {"round: the whole width and half the height", 98.5, 215, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTankDimensions shaped = WithCornersMm(tank, {c.HeightMm, c.InnerMm});
    const TCornersMm corners = CornersOf(MakeCavityProfile(shaped));
    EXPECT_NEAR(corners.HeightMm, c.HeightMm, 1e-12);
    EXPECT_NEAR(corners.InnerWidthMm, c.InnerMm, 1e-12);
    EXPECT_NEAR(corners.OuterWidthMm, c.OuterMm, 1e-12);
    // The other inputs stay as they were.
    EXPECT_EQ(shaped.OverallHeight, tank.OverallHeight);
    EXPECT_EQ(shaped.WallThickness, tank.WallThickness);
  }

  // The default tank's own corners (82.775, 132.225 and 59.1 mm, as its
  // profile's tests record them) give back its sliders' positions 77 and 80.
  const TCornersMm own = CornersOf(MakeCavityProfile(tank));
  EXPECT_EQ(own, (TCornersMm{82.775, 132.225, 59.099999999999994}));
  const TTankDimensions back = WithCornersMm(tank, {59.1, 132.225});
  EXPECT_EQ(PositionOfFraction(back.Shape), 77);
  EXPECT_EQ(PositionOfFraction(back.Fullness), 80);
  ASSERT_TRUE(WholeTankOf(back));
  EXPECT_EQ(*WholeTankOf(back), DefaultTank());

  // A corner not given keeps its slider.
  EXPECT_EQ(WithCornersMm(tank, {std::nullopt, 40}).Fullness, tank.Fullness);
  EXPECT_EQ(WithCornersMm(tank, {40, std::nullopt}).Shape, tank.Shape);
}

TEST(CornersMm, RefuseCornersThatDoNotFit) {
  const TTankDimensions tank = DefaultTank().Dimensions;
  const struct {
    std::optional<double> HeightMm, InnerMm;
    TCornerInput Corner;
    double MaximumMm;
    const char* Message;
  } cases[] = {
      {98.6, {}, TCornerInput::Height, 98.5,
       "The corners' height 98.6 mm does not fit the cavity: at most 98.5 mm, half the cavity's height"},
      {{}, 215.01, TCornerInput::InnerWidth, 215,
       "The inner corners' width 215.01 mm does not fit the cavity: at most 215 mm, the cavity's width"},
      {-1, {}, TCornerInput::Height, 98.5, "The corners' height cannot be negative"},
      {{}, NAN, TCornerInput::InnerWidth, 215, "The inner corners' width is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      WithCornersMm(tank, {c.HeightMm, c.InnerMm});
      ADD_FAILURE() << "no error";
    } catch (const ECornerDoesNotFit& e) {
      EXPECT_EQ(e.Corner, c.Corner);
      EXPECT_EQ(e.MaximumMm, c.MaximumMm);
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
  // A cavity with no height has room for square corners only.
  const TTankDimensions flat = MakeTank(600, 160, 5, 2.5L, 77, 80).Dimensions;
  EXPECT_EQ(FullnessForCornerHeight(flat, 0), 1);
  EXPECT_THROW(FullnessForCornerHeight(flat, 0.01), ECornerDoesNotFit);
}

} // namespace
} // namespace torotare::design
