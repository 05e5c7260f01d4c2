#include "model/errors.h"
#include "model/field_blame.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "model/uncertainty.h"
#include "tests/model/cavity_reference.h"
#include "tests/model/tilt_reference.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace torotare {
namespace {

using testing::TCavity;
using testing::TDrawing;

enum TDimension { Outer, Inner, Height, Wall };

long double& DimensionOf(TDrawing& drawing, TDimension dimension) {
  switch (dimension) {
  case Outer:
    return drawing.Outer;
  case Inner:
    return drawing.Inner;
  case Height:
    return drawing.Height;
  default:
    return drawing.Wall;
  }
}

// Simpson's rule; the integrands below are smooth, so its error is smooth in
// the dimensions too and cancels from the differences.
template <class F>
long double Simpson(F&& f, long double a, long double b, int intervals = 2000) {
  const long double h = (b - a) / intervals;
  long double sum = f(a) + f(b);
  for (int i = 1; i < intervals; ++i)
    sum += f(a + i * h) * (i % 2 ? 4 : 2);
  return sum * h / 3;
}

// mm³ up to `level` (the full cavity for `full`). The corner zones are
// integrated over the ellipse's angle, z = c·(1 − cos θ) at the bottom and
// z = H − c + c·sin φ at the top, where the section's square root is smooth.
long double IntegratedVolume(const TDrawing& drawing, long double level, bool full) {
  const TCavity cavity(drawing);
  const long double H = cavity.H, c = cavity.C;
  const long double top = full ? H : std::min(level, H);
  long double volume = 0;
  if (top <= 0)
    return 0;
  const long double bottomEnd = std::min(top, c);
  if (bottomEnd > 0)
    volume += Simpson([&](long double q) { return cavity.Area(c - c * cosl(q)) * c * sinl(q); }, 0,
                      acosl(1 - bottomEnd / c));
  if (top > c)
    volume += Simpson([&](long double z) { return cavity.Area(z); }, c, std::min(top, H - c));
  if (top > H - c)
    volume += Simpson([&](long double q) { return cavity.Area(H - c + c * sinl(q)) * c * cosl(q); }, 0,
                      asinl(std::min((top - (H - c)) / c, 1.0L)));
  return volume;
}

// ∂V/∂x in litres per mm, by central differences of the integral with a step
// of its own, the level held above the floor (or following the full height).
long double ReferenceSensitivity(TDrawing drawing, TDimension dimension, long double level, bool full,
                                 long double step) {
  long double& x = DimensionOf(drawing, dimension);
  const long double x0 = x;
  x = x0 + step;
  const long double plus = IntegratedVolume(drawing, level, full);
  x = x0 - step;
  const long double minus = IntegratedVolume(drawing, level, full);
  return (plus - minus) / (2 * step) * 1e-6L;
}

TTank TankOf(const TDrawing& d, int shapePosition, int fullnessPosition) {
  return MakeTank(d.Outer, d.Inner, d.Height, d.Wall, shapePosition, fullnessPosition);
}

constexpr TTolerances FourTolerances{0.5, 0.4, 0.8, 0.1};

TEST(Uncertainty, MatchesSensitivitiesFromTheIntegratedCavity) {
  TDrawing flatFloor;
  flatFloor.Shape = 0.75;
  const struct {
    const char* Name;
    TDrawing Drawing;
    int ShapePosition, FullnessPosition;
    double LevelMm; // at or above the height: the total
    long double ReferenceStep;
    double RelativeTolerance;
  } cases[] = {
      {"default tank, total", TDrawing{}, 77, 80, 197, 1e-3L, 1e-7},
      {"default tank, bottom corners", TDrawing{}, 77, 80, 20, 1e-3L, 1e-7},
      {"default tank, straight wall", TDrawing{}, 77, 80, 100, 1e-3L, 1e-7},
      {"default tank, top corners", TDrawing{}, 77, 80, 190, 1e-3L, 1e-7},
      {"flat floor and roof, total", flatFloor, 150, 80, 197, 1e-3L, 1e-7},
      {"flat floor and roof, 0.3 mm below the roof", flatFloor, 150, 80, 196.7, 1e-4L, 1e-6},
      // Closer to the roof than a moved tank's height: central differences
      // would take a cavity clamped below the level and be off by a quarter;
      // the model steps to the side on which the cavity grows, good to some
      // 10⁻³ this close to the section's square-root edge.
      {"flat floor and roof, 0.001 mm below the roof", flatFloor, 150, 80, 196.999, 1e-7L, 2e-3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTank tank = TankOf(c.Drawing, c.ShapePosition, c.FullnessPosition);
    const bool full = c.LevelMm >= ProfileOf(tank).Height;
    const std::array<long double, 4> tolerances = {FourTolerances.OuterDiameterMm, FourTolerances.InnerDiameterMm,
                                                   FourTolerances.OverallHeightMm, FourTolerances.WallThicknessMm};
    std::array<long double, 4> reference{};
    long double sumOfSquares = 0, worst = 0;
    for (int d = Outer; d <= Wall; ++d) {
      reference[d] = ReferenceSensitivity(c.Drawing, static_cast<TDimension>(d), c.LevelMm, full, c.ReferenceStep);
      sumOfSquares += powl(reference[d] * tolerances[d] / sqrtl(3), 2);
      worst += fabsl(reference[d]) * tolerances[d];
    }
    const auto sensitivities = [](const TVolumeUncertainty& u) {
      return std::array<double, 4>{u.LitresPerMm.OuterDiameter, u.LitresPerMm.InnerDiameter,
                                   u.LitresPerMm.OverallHeight, u.LitresPerMm.WallThickness};
    };

    // All four together (the wall's sensitivity by the chain rule from the
    // other three), then each alone (every one moved on its own).
    const TVolumeUncertainty all = TUncertaintyPropagation(tank, FourTolerances).AtLevel(c.LevelMm);
    for (int d = Outer; d <= Wall; ++d) {
      SCOPED_TRACE(::testing::Message() << "dimension " << d);
      EXPECT_NEAR(sensitivities(all)[d], reference[d], c.RelativeTolerance * fabsl(reference[d]));
      TTolerances alone;
      std::array<double*, 4> fields = {&alone.OuterDiameterMm, &alone.InnerDiameterMm, &alone.OverallHeightMm,
                                       &alone.WallThicknessMm};
      *fields[d] = static_cast<double>(tolerances[d]);
      const TVolumeUncertainty one = TUncertaintyPropagation(tank, alone).AtLevel(c.LevelMm);
      EXPECT_NEAR(sensitivities(one)[d], reference[d], c.RelativeTolerance * fabsl(reference[d]));
      // One rectangular tolerance: u = |∂V/∂x|·a/√3, U = 0.95·|∂V/∂x|·a (95 %
      // of a rectangle, GUM G.6), the worst case |∂V/∂x|·a. Within the
      // height's tolerance of the roof U is the cavity's end's (see
      // coverage_test.cpp); the sensitivities stay the derivatives.
      const long double width = fabsl(reference[d]) * tolerances[d];
      if (one.Method == TUncertaintyMethod::Linear) {
        EXPECT_NEAR(one.StandardLitres, width / sqrtl(3), c.RelativeTolerance * width);
        EXPECT_NEAR(one.ExpandedLitres, 0.95L * width, c.RelativeTolerance * width);
        EXPECT_NEAR(one.WorstCaseLitres, width, c.RelativeTolerance * width);
      }
    }
    if (all.Method == TUncertaintyMethod::Linear) {
      EXPECT_NEAR(all.StandardLitres, sqrtl(sumOfSquares), c.RelativeTolerance * sqrtl(sumOfSquares));
      EXPECT_NEAR(all.WorstCaseLitres, worst, c.RelativeTolerance * worst);
      EXPECT_LT(all.ExpandedLitres, 1.96 * all.StandardLitres);
      EXPECT_GT(all.ExpandedLitres, 1.65 * all.StandardLitres);
    }
  }
}

// The figures quoted for the default tank are differences of totals as the
// table shows them (to the millilitre), so they hold to about a millilitre.
TEST(Uncertainty, DefaultTankMovesByTheQuotedLitres) {
  const TVolumeUncertainty total = TUncertaintyPropagation(DefaultTank(), FourTolerances).OfTotal();
  EXPECT_NEAR(total.LitresPerMm.OuterDiameter * 1, 0.162, 1e-3);  // +1 mm outer
  EXPECT_NEAR(total.LitresPerMm.OverallHeight * 1, 0.226, 1e-3);  // +1 mm height
  EXPECT_NEAR(total.LitresPerMm.WallThickness * 0.2, -0.174, 1e-3); // +0.2 mm wall
}

TEST(Uncertainty, TableRowsFromTheFloorToTheFullCavity) {
  const TTank tank = DefaultTank();
  const TTolerances wallOnly{0, 0, 0, 0.2};
  std::vector<double> levels;
  for (TTareTable table(ProfileOf(tank)); !table.Done();)
    levels.push_back(table.Next().LevelMm);
  levels.push_back(-5);  // below the floor
  levels.push_back(250); // above the cavity: the full cavity

  const std::vector<TVolumeUncertainty> rows = TableUncertainty(tank, wallOnly, levels);
  ASSERT_EQ(rows.size(), 43u);
  const TVolumeUncertainty total = TUncertaintyPropagation(tank, wallOnly).OfTotal();
  EXPECT_EQ(rows[0].ExpandedLitres, 0); // the floor holds nothing, however thick the wall
  EXPECT_EQ(rows[40].ExpandedLitres, total.ExpandedLitres);
  EXPECT_EQ(rows[41].ExpandedLitres, 0);
  EXPECT_EQ(rows[42].ExpandedLitres, total.ExpandedLitres);
  // Untoleranced dimensions are not computed.
  EXPECT_EQ(total.LitresPerMm.OuterDiameter, 0);
  EXPECT_EQ(total.LitresPerMm.OverallHeight, 0);
  for (std::size_t i = 1; i < 41; ++i)
    EXPECT_GT(rows[i].ExpandedLitres, rows[i - 1].ExpandedLitres) << "row " << i;

  const TVolumeUncertainty none = TUncertaintyPropagation(tank, TTolerances{}).OfTotal();
  EXPECT_EQ(none.ExpandedLitres, 0);
  EXPECT_EQ(none.WorstCaseLitres, 0);
}

// A tilted tank's rows: each moved tank mounted alike, its volume at the
// gauge's reading from the column-by-column integral (tilt_reference.h), and
// the sensitivity its central difference. The gauge stays where it is stated,
// or at the middle of each moved ring's width when it is not. The total is
// the same at any tilt, and so is its uncertainty. The two agree to a few
// 10⁻⁶ (the reference's own error over the difference's step).
TEST(Uncertainty, TiltedRowsMatchTheIntegratedTiltedCavity) {
  const struct {
    const char* Name;
    TMounting Mounting;
    double LevelMm;
  } cases[] = {
      {"10 degrees toward the gauge, mid-height", {10, 0, std::nullopt}, 100},
      {"5 degrees away from the gauge, near the roof", {5, 180, std::nullopt}, 190},
      {"15 degrees across, gauge stated near the outer wall", {15, 90, 250.0}, 40},
  };
  const TTank tank = DefaultTank();
  const TDrawing drawing;
  const std::array<long double, 4> tolerances = {FourTolerances.OuterDiameterMm, FourTolerances.InnerDiameterMm,
                                                 FourTolerances.OverallHeightMm, FourTolerances.WallThicknessMm};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TUncertaintyPropagation tilted(tank, FourTolerances, c.Mounting);
    const TVolumeUncertainty row = tilted.AtLevel(c.LevelMm);
    const std::array<double, 4> model = {row.LitresPerMm.OuterDiameter, row.LitresPerMm.InnerDiameter,
                                         row.LitresPerMm.OverallHeight, row.LitresPerMm.WallThickness};
    const TVolumeUncertainty level = TUncertaintyPropagation(tank, FourTolerances).AtLevel(c.LevelMm);
    long double sumOfSquares = 0;
    for (int d = Outer; d <= Wall; ++d) {
      SCOPED_TRACE(::testing::Message() << "dimension " << d);
      const long double step = 0.5;
      const auto volumeAt = [&](long double delta) {
        TDrawing moved = drawing;
        DimensionOf(moved, static_cast<TDimension>(d)) += delta;
        const TCavityProfile p = ProfileOf(TankOf(moved, 77, 80));
        const double gauge = c.Mounting.GaugeRadiusMm.value_or((p.OuterRadius + p.InnerRadius) / 2);
        return testing::ReferenceTiltedVolume(p, c.Mounting.TiltDeg, c.Mounting.TowardDeg, gauge, c.LevelMm);
      };
      const long double reference = (volumeAt(step) - volumeAt(-step)) / (2 * step) * 1e-6L;
      sumOfSquares += powl(reference * tolerances[d] / sqrtl(3), 2);
      EXPECT_NEAR(model[d], reference, 5e-5 * fabsl(reference));
    }
    EXPECT_EQ(row.Method, TUncertaintyMethod::Linear);
    EXPECT_NEAR(row.StandardLitres, sqrtl(sumOfSquares), 5e-5 * row.StandardLitres);
    // The tilt does reach the row: the level tank's differs.
    EXPECT_GT(std::abs(row.StandardLitres - level.StandardLitres), 1e-2 * level.StandardLitres);

    const TVolumeUncertainty total = tilted.OfTotal();
    const TVolumeUncertainty levelTotal = TUncertaintyPropagation(tank, FourTolerances).OfTotal();
    EXPECT_EQ(total.ExpandedLitres, levelTotal.ExpandedLitres);
    EXPECT_EQ(total.WorstCaseLitres, levelTotal.WorstCaseLitres);
  }
  // Tilt 0 is the level tank, bit for bit.
  const TVolumeUncertainty flat = TUncertaintyPropagation(tank, FourTolerances, TMounting{0, 0, 150.0}).AtLevel(100);
  EXPECT_EQ(flat.ExpandedLitres, TUncertaintyPropagation(tank, FourTolerances).AtLevel(100).ExpandedLitres);
}

TEST(Uncertainty, RefusesNegativeToleranceNamingItsDimension) {
  const struct {
    TTolerances Tolerances;
    TTankField Field;
    const char* Message;
  } cases[] = {
      {{-0.1, 0, 0, 0}, TTankField::OuterDiameter, "A tolerance cannot be negative"},
      {{0, -1e-9, 0, 0}, TTankField::InnerDiameter, "A tolerance cannot be negative"},
      {{0, 0, NAN, -1}, TTankField::OverallHeight, "A tolerance is not a number"},
      {{0.1, 0, 0, -0.2}, TTankField::WallThickness, "A tolerance cannot be negative"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      TUncertaintyPropagation(DefaultTank(), c.Tolerances);
      ADD_FAILURE() << "no error";
    } catch (const ECalibrationInput& e) {
      EXPECT_EQ(e.GetMessage(), c.Message);
      EXPECT_EQ(BlamedField(e), c.Field);
    }
  }
}

// Tolerances that allow a tank with no wall or no cavity are refused, each
// naming its tolerance and the limit it must stay below (the default tank:
// 600, 160, 202, 2.5 mm; its cavity 430 mm across twice, 197 mm high).
TEST(Uncertainty, RefusesToleranceThatLeavesNoTank) {
  using enum TToleranceFault;
  const struct {
    TTolerances Tolerances;
    TToleranceProblem Problem;
    const char* Message;
  } cases[] = {
      {{1e18, 0, 0, 0}, {TTankField::OuterDiameter, AtLeastTheDimension, 600},
       "The outer diameter's tolerance must be less than 600 mm, the outer diameter itself"},
      {{0, 160, 0, 0}, {TTankField::InnerDiameter, AtLeastTheDimension, 160}, nullptr},
      {{0, 0, 0, 5}, {TTankField::WallThickness, LeavesNoWall, 2.5},
       "The wall thickness's tolerance must be less than 2.5 mm: the thinnest wall would be none"},
      // 600 − 160 − 4·2.5 = 430 mm of width, twice.
      {{500, 0, 0, 0}, {TTankField::OuterDiameter, LeavesNoCavityWidth, 430}, nullptr},
      {{300, 150, 0, 0}, {TTankField::OuterDiameter, LeavesNoCavityWidth, 280}, nullptr},
      // 197 − 2·1.2: the height's limit with the wall's tolerance as given.
      {{0, 0, 195, 1.2}, {TTankField::OverallHeight, LeavesNoCavityHeight, 194.6}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToleranceProblemText(c.Problem));
    const auto problem = ToleranceProblem(DefaultTank(), c.Tolerances);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Field, c.Problem.Field);
    EXPECT_EQ(problem->Fault, c.Problem.Fault);
    EXPECT_NEAR(problem->LimitMm, c.Problem.LimitMm, 1e-9);
    try {
      TUncertaintyPropagation(DefaultTank(), c.Tolerances);
      ADD_FAILURE() << "no error";
    } catch (const EToleranceOutOfRange& e) {
      if (c.Message)
        EXPECT_EQ(e.GetMessage(), c.Message);
      EXPECT_EQ(BlamedField(e), c.Problem.Field);
    }
  }
  // Just inside every limit, a tank: and its U stays below its worst case.
  const TTolerances wide{429, 0, 196, 0};
  EXPECT_FALSE(ToleranceProblem(DefaultTank(), wide));
  const TVolumeUncertainty total = TUncertaintyPropagation(DefaultTank(), wide).OfTotal();
  EXPECT_GT(total.ExpandedLitres, 0);
  EXPECT_LE(total.ExpandedLitres, total.WorstCaseLitres);
}

TEST(Uncertainty, AbsurdTankRaisesTheFloatingPointError) {
  const TTank huge = MakeTank(1e200L, 160, 1e200L, 2.5L, 77, 80);
  EXPECT_THROW(TUncertaintyPropagation(huge, FourTolerances).OfTotal(), EMathError);
}

} // namespace
} // namespace torotare
