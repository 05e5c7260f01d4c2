#include "model/errors.h"
#include "model/field_blame.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "model/uncertainty.h"
#include "tests/model/tilt_reference.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace torotare {
namespace {

// The tank as its drawing describes it, and the cavity's volume up to a level
// by quadrature of the horizontal section's area, π·(R(z)² − r(z)²), from the
// drawing's geometry alone: walls, floor and roof one thickness thick,
// quarter-ellipse corners whose widths share the cavity's width by the shape
// slider and whose height is (1 − fullness)·H/2. Nothing of the model's
// closed form (no arcsine) takes part.
struct TDrawing {
  long double Outer = 600, Inner = 160, Height = 202, Wall = 2.5;
  long double Shape = 0.385, Fullness = 0.4;
};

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

struct TCavity {
  long double R, r, H, OuterWidth, InnerWidth, C;

  explicit TCavity(const TDrawing& d)
      : R(d.Outer / 2 - d.Wall), r(d.Inner / 2 + d.Wall), H(d.Height - 2 * d.Wall), C((1 - d.Fullness) * H / 2) {
    const long double w = R - r;
    OuterWidth = d.Shape < 0.5L ? d.Shape * w : (1 - d.Shape) * w;
    InnerWidth = (1 - d.Shape) * w;
  }

  long double Area(long double z) const {
    long double y = 0; // height from the corner ellipses' centres
    if (z < C)
      y = C - z;
    else if (z > H - C)
      y = z - (H - C);
    const long double t = C > 0 ? std::min(y / C, 1.0L) : 0;
    const long double arc = sqrtl(1 - t * t);
    const long double outer = R - OuterWidth + OuterWidth * arc, inner = r + InnerWidth - InnerWidth * arc;
    return M_PIl * (outer * outer - inner * inner);
  }
};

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
      // One rectangular tolerance: U = 2·|∂V/∂x|·a/√3, the worst case |∂V/∂x|·a.
      const long double expanded = 2 * fabsl(reference[d]) * tolerances[d] / sqrtl(3);
      EXPECT_NEAR(one.ExpandedLitres, expanded, c.RelativeTolerance * expanded);
      EXPECT_NEAR(one.WorstCaseLitres, fabsl(reference[d]) * tolerances[d], c.RelativeTolerance * expanded);
    }
    const long double expanded = 2 * sqrtl(sumOfSquares);
    EXPECT_NEAR(all.ExpandedLitres, expanded, c.RelativeTolerance * expanded);
    EXPECT_NEAR(all.WorstCaseLitres, worst, c.RelativeTolerance * worst);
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
    EXPECT_NEAR(row.ExpandedLitres, 2 * sqrtl(sumOfSquares), 5e-5 * row.ExpandedLitres);
    // The tilt does reach the row: the level tank's differs.
    EXPECT_GT(std::abs(row.ExpandedLitres - level.ExpandedLitres), 1e-2 * level.ExpandedLitres);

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

TEST(Uncertainty, AbsurdTankRaisesTheFloatingPointError) {
  const TTank huge = MakeTank(1e200L, 160, 1e200L, 2.5L, 77, 80);
  EXPECT_THROW(TUncertaintyPropagation(huge, FourTolerances).OfTotal(), EMathError);
}

} // namespace
} // namespace torotare
