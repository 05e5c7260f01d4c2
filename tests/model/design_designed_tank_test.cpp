#include "design_reference.h"
#include "model/design/best_corners.h"
#include "model/design/design_errors.h"
#include "model/design/designed_tank.h"
#include "model/tank.h"

#include <gtest/gtest.h>

namespace torotare::design {
namespace {

using testing::PappusTotalMm3;
using testing::TDrawnTank;

// The height as typed, to 0.01 mm, is up to 0.005 mm off the root: some
// 0.24 l a millimetre here, 1.2 ml.
constexpr double HeightRoundingMm3 = 1500;

double IndependentTotal(const TTank& tank) {
  const TTankDimensions& d = tank.Dimensions;
  return static_cast<double>(
      PappusTotalMm3(TDrawnTank{d.OuterDiameter, d.InnerDiameter, d.OverallHeight, d.WallThickness, d.Shape, d.Fullness}));
}

// A row of 630 × 200 mm, wall 3, sliders left at the defaults, asks for 61
// litres, for a usable 61 litres, for the best corners of 40 mm, and for both.
TEST(DesignedTank, FillsInWhatARowLeavesOut) {
  const TTankDimensions row = MakeTank(630, 200, 0, 3, 77, 80).Dimensions;
  TDesignAsk litres;
  litres.SolvedLength = TDesignInput::Height;
  litres.Target = {TVolumeKind::Total, 61e6};
  const TTank tall = DesignedTank(row, litres);
  EXPECT_EQ(tall, MakeTank(630, 200, 260.54L, 3, 77, 80)); // the catalogue's height, as solved by hand

  TDesignAsk usable = litres;
  usable.Target.Kind = TVolumeKind::Usable;
  EXPECT_NEAR(IndependentTotal(DesignedTank(row, usable)) * 0.8, 61e6, HeightRoundingMm3);

  TDesignAsk corners;
  corners.MinCornerMm = 40;
  const TTank well = DesignedTank(MakeTank(640, 180, 260, 3, 77, 80).Dimensions, corners);
  EXPECT_EQ(well.ShapePosition, 164);
  EXPECT_EQ(well.FullnessPosition, 137);

  // Both: the height holds the 61 litres with the corners that are the best
  // its own space allows.
  TDesignAsk both = litres;
  both.MinCornerMm = 40;
  const TTank designed = DesignedTank(row, both);
  EXPECT_NEAR(IndependentTotal(designed), 61e6, HeightRoundingMm3);
  TBestCornersRequest again;
  again.Space = designed.Dimensions;
  again.MinCornerMm = 40;
  const TBestCorners best = BestCornersFor(again);
  EXPECT_EQ(best.Whole.ShapePosition, designed.ShapePosition);
  EXPECT_EQ(best.Whole.FullnessPosition, designed.FullnessPosition);
  // The best corners hold more, so the tank is lower than with the defaults.
  EXPECT_LT(designed.Dimensions.OverallHeight, tall.Dimensions.OverallHeight);

  TDesignAsk slider;
  slider.SolvedLength = TDesignInput::Shape;
  slider.Target = litres.Target;
  EXPECT_THROW(DesignedTank(row, slider), EDesignInput);
}

} // namespace
} // namespace torotare::design
