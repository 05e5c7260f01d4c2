#include "design_reference.h"
#include "model/design/design_errors.h"
#include "model/design/shell.h"
#include "model/level_for_volume.h"
#include "model/tank.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torotare::design {
namespace {

using testing::OffsetPolygon;
using testing::PappusTotalMm3;
using testing::SectionOf;
using testing::TDrawnTank;

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// 4,000 points a corner: the polygon's chords fall short of the arcs by
// some 10⁻⁸ of the figures.
constexpr int PerCorner = 4000;

TDrawnTank Drawn(const TTank& tank) {
  const TTankDimensions& d = tank.Dimensions;
  return {d.OuterDiameter, d.InnerDiameter, d.OverallHeight, d.WallThickness, d.Shape, d.Fullness};
}

struct TPolygonShell {
  long double AreaMm2;
  long double SteelMm3;
};

// The outside's area and the steel between the offset polygon and the
// cavity's, both revolved (Pappus, exact for a polygon).
TPolygonShell PolygonShell(const TDrawnTank& t) {
  const auto cavity = OffsetPolygon(SectionOf(t), 0, PerCorner);
  const auto outside = OffsetPolygon(SectionOf(t), t.Wall, PerCorner);
  return {2 * Pi * outside.Surface, 2 * Pi * (outside.Moment - cavity.Moment)};
}

TEST(Shell, MatchesThePolygonOfTheOffsetProfile) {
  const struct {
    const char* Name;
    TTank Tank;
  } cases[] = {
      {"the window's default", MakeTank(600, 160, 202, 2.5L, 77, 80)},
      {"square corners: rounded to the wall outside", MakeTank(600, 160, 202, 2.5L, 200, 200)},
      {"round section", MakeTank(600, 160, 202, 2.5L, 0, 0)},
      {"half-ellipse floor", MakeTank(600, 160, 202, 2.5L, 100, 80)},
      {"flat floor", MakeTank(600, 160, 202, 2.5L, 150, 80)},
      {"one arc across the floor", MakeTank(600, 160, 202, 2.5L, 0, 80)},
      {"flat corners (no height)", MakeTank(600, 160, 202, 2.5L, 77, 200)},
      {"the wheel well's best", MakeTank(640, 180, 260, 3, 164, 137)},
      {"a thick wall, a small hole", MakeTank(500, 20, 300, 20, 120, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDrawnTank drawn = Drawn(c.Tank);
    // The polygon of the cavity itself holds the closed-form volume: the
    // tracing is right before it judges the shell.
    EXPECT_NEAR(static_cast<double>(2 * Pi * OffsetPolygon(SectionOf(drawn), 0, PerCorner).Moment /
                                    PappusTotalMm3(drawn)),
                1, 1e-6);
    const TPolygonShell polygon = PolygonShell(drawn);
    const TShellGeometry shell = ShellGeometryOf(c.Tank.Dimensions);
    EXPECT_NEAR(shell.OuterAreaMm2 / polygon.AreaMm2, 1, 1e-6);
    EXPECT_NEAR(shell.SteelMm3 / polygon.SteelMm3, 1, 1e-6);
  }
}

// The mass is the steel's at its density; the ± of each length's tolerance
// is the expanded uncertainty of a rectangular distribution, U = 2·|∂/∂x|·a/√3,
// the slope taken here on the polygon; the gross mass adds the liquid at 80 %
// of the closed-form total.
TEST(Shell, MassesAndTheirUncertaintyFromTheTolerances) {
  const TTank tank = MakeTank(640, 180, 260, 3, 164, 137);
  const struct {
    const char* Name;
    long double TDrawnTank::*Length;
    double TTolerances::*Tolerance;
    double Mm;
  } lengths[] = {
      {"outer diameter", &TDrawnTank::OuterDiameter, &TTolerances::OuterDiameterMm, 1},
      {"inner diameter", &TDrawnTank::InnerDiameter, &TTolerances::InnerDiameterMm, 1},
      {"overall height", &TDrawnTank::OverallHeight, &TTolerances::OverallHeightMm, 0.5},
      {"wall", &TDrawnTank::Wall, &TTolerances::WallThicknessMm, 0.3},
  };
  for (const auto& length : lengths) {
    SCOPED_TRACE(length.Name);
    TShellRequest request;
    request.Tolerances.*length.Tolerance = length.Mm;
    const TShellFigures figures = ShellFiguresOf(tank.Dimensions, request);
    TDrawnTank more = Drawn(tank), less = Drawn(tank);
    more.*length.Length += 0.01L;
    less.*length.Length -= 0.01L;
    const TPolygonShell up = PolygonShell(more), down = PolygonShell(less);
    const long double spread = 2 * length.Mm / sqrtl(3) / 0.02L;
    EXPECT_NEAR(figures.SteelUMm3 / static_cast<double>(fabsl(up.SteelMm3 - down.SteelMm3) * spread), 1, 1e-3);
    EXPECT_NEAR(figures.OuterAreaUMm2 / static_cast<double>(fabsl(up.AreaMm2 - down.AreaMm2) * spread), 1, 1e-3);
    EXPECT_NEAR(figures.SteelMassUKg / (figures.SteelUMm3 * 7.85e-6), 1, 1e-12);
  }

  TShellRequest request;
  request.Tolerances.WallThicknessMm = 0.3;
  request.ProductDensityKgPerL = 0.51;
  const TShellFigures figures = ShellFiguresOf(tank.Dimensions, request);
  const long double steel = PolygonShell(Drawn(tank)).SteelMm3;
  EXPECT_NEAR(figures.SteelMassKg / static_cast<double>(steel * 7.85e-6L), 1, 1e-6);
  const double liquid = static_cast<double>(PappusTotalMm3(Drawn(tank)) * 0.8L * 0.51e-6L);
  ASSERT_TRUE(figures.GrossMassKg && figures.ProductMassKg && figures.GrossMassUKg);
  EXPECT_NEAR(*figures.ProductMassKg, liquid, 1e-6);
  EXPECT_NEAR(*figures.GrossMassKg, figures.SteelMassKg + liquid, 1e-6);
  // A thicker wall adds steel and takes liquid: the gross mass moves less.
  EXPECT_LT(*figures.GrossMassUKg, figures.SteelMassUKg);

  const TShellFigures exact = ShellFiguresOf(tank.Dimensions, TShellRequest{});
  EXPECT_EQ(exact.SteelUMm3, 0);
  EXPECT_FALSE(exact.GrossMassKg);
}

TEST(Shell, RefusesWhatHasNoShell) {
  const TTankDimensions tank = MakeTank(640, 180, 260, 3, 164, 137).Dimensions;
  const auto refuses = [](const TTankDimensions& d, const TShellRequest& request, const char* message) {
    SCOPED_TRACE(message);
    try {
      ShellFiguresOf(d, request);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), message);
    }
  };
  TShellRequest noSteel;
  noSteel.SteelDensityKgPerL = 0;
  refuses(tank, noSteel, "The steel's density must be more than 0");
  noSteel.SteelDensityKgPerL = NAN;
  refuses(tank, noSteel, "The steel's density is not a number");
  TShellRequest noProduct;
  noProduct.ProductDensityKgPerL = -0.5;
  refuses(tank, noProduct, "The product's density must be more than 0");
  TShellRequest badTolerance;
  badTolerance.Tolerances.OuterDiameterMm = -1;
  refuses(tank, badTolerance, "A tolerance cannot be negative");
  refuses(MakeTank(100, 180, 260, 3, 77, 80).Dimensions, {}, "The cavity holds nothing");
  refuses(MakeTank(640, 180, 5, 3, 77, 80).Dimensions, {}, "The cavity holds nothing");
  refuses(MakeTank(640, -10, 260, 3, 77, 80).Dimensions, {}, "The inner diameter cannot be negative");
}

} // namespace
} // namespace torotare::design
