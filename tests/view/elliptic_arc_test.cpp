// The arc both canvases draw, as points: where it starts, where it ends and
// how far round it runs. The expected points are worked out by hand from the
// rays; a flat ellipse's quarters are the halves of its segment.

#include "view/elliptic_arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace torotare::view {
namespace {

constexpr double Pi = std::numbers::pi;

struct TCase {
  const char* Name;
  TEllipse Ellipse;
  double X3, Y3, X4, Y4;
  TPoint Start, End;
  double Sweep;
};

void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

class SpanBetweenRaysTest : public ::testing::TestWithParam<TCase> {};

TEST_P(SpanBetweenRaysTest, StartsAndEndsWhereTheRaysMeetTheEllipse) {
  const TCase& c = GetParam();
  const TArcSpan span = SpanBetweenRays(c.Ellipse, c.X3, c.Y3, c.X4, c.Y4);
  const TPoint start = c.Ellipse.At(span.Start);
  const TPoint end = c.Ellipse.At(span.Start + span.Sweep);
  EXPECT_NEAR(start.X, c.Start.X, 1e-9);
  EXPECT_NEAR(start.Y, c.Start.Y, 1e-9);
  EXPECT_NEAR(end.X, c.End.X, 1e-9);
  EXPECT_NEAR(end.Y, c.End.Y, 1e-9);
  EXPECT_NEAR(span.Sweep, c.Sweep, 1e-12);
}

// The four corners of the cross-section: the rays of the outline's Arc calls,
// around an ellipse centred on (100, 50).
INSTANTIATE_TEST_SUITE_P(
    Arcs, SpanBetweenRaysTest,
    ::testing::Values(
        // A true ellipse: the 45° ray through (110, 40) meets 20 × 10 at
        // (100 + 20/√5, 50 − 20/√5); the parameter is not the ray's angle.
        TCase{"ellipse_slanted_ray", {100, 50, 20, 10}, 110, 40, 100, 0, {100 + 20 / std::sqrt(5.0), 50 - 20 / std::sqrt(5.0)}, {100, 40}, Pi / 2 - std::atan(2.0)},
        TCase{"ellipse_upper_right_quarter", {100, 50, 20, 10}, 200, 50, 100, 0, {120, 50}, {100, 40}, Pi / 2},
        TCase{"ellipse_the_long_way_round", {100, 50, 20, 10}, 100, 0, 200, 50, {100, 40}, {120, 50}, 3 * Pi / 2},
        TCase{"ellipse_same_ray_twice", {100, 50, 20, 10}, 0, 50, 0, 50, {80, 50}, {80, 50}, 2 * Pi},

        // No height: the outline's rays at the ends and at the centre.
        TCase{"flat_upper_inner_corner", {100, 50, 20, 0}, 120, 50, 100, 50, {120, 50}, {100, 50}, Pi / 2},
        TCase{"flat_upper_outer_corner", {100, 50, 20, 0}, 100, 50, 80, 50, {100, 50}, {80, 50}, Pi / 2},
        TCase{"flat_lower_outer_corner", {100, 50, 20, 0}, 80, 50, 100, 50, {80, 50}, {100, 50}, Pi / 2},
        TCase{"flat_lower_inner_corner", {100, 50, 20, 0}, 100, 50, 120, 50, {100, 50}, {120, 50}, Pi / 2},
        // Rays beyond the segment's ends, and one through a point on it.
        TCase{"flat_end_to_end", {100, 50, 20, 0}, 300, 50, -300, 50, {120, 50}, {80, 50}, Pi},
        TCase{"flat_from_a_point_on_it", {100, 50, 20, 0}, 110, 50, 0, 50, {110, 50}, {80, 50}, 2 * Pi / 3},
        // A ray off the segment's line meets it at the centre, as it meets an
        // ever flatter ellipse ever closer to it.
        TCase{"flat_ray_upward", {100, 50, 20, 0}, 300, 50, 130, 20, {120, 50}, {100, 50}, Pi / 2},
        TCase{"flat_same_point_twice", {100, 50, 20, 0}, 110, 50, 110, 50, {110, 50}, {110, 50}, 2 * Pi},

        // No width: the upper outer corner from its top to the wall.
        TCase{"narrow_upper_outer_corner", {100, 50, 0, 10}, 100, 40, 100, 50, {100, 40}, {100, 50}, Pi / 2},
        TCase{"narrow_lower_outer_corner", {100, 50, 0, 10}, 100, 50, 100, 60, {100, 50}, {100, 60}, Pi / 2},
        TCase{"narrow_upper_inner_corner", {100, 50, 0, 10}, 100, 50, 100, 40, {100, 50}, {100, 40}, Pi / 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PiecesOneWay, CutsAFlatEllipseWhereItTurnsBack) {
  struct TPieceCase {
    const char* Name;
    TEllipse Ellipse;
    TArcSpan Span;
    std::vector<TPoint> Ends; // the start, then each piece's end
  };
  const TPieceCase cases[] = {
      {"whole flat ellipse", {100, 50, 20, 0}, {0, 2 * Pi}, {{120, 50}, {80, 50}, {120, 50}}},
      {"flat, across one end", {100, 50, 20, 0}, {Pi / 2, Pi}, {{100, 50}, {80, 50}, {100, 50}}},
      {"flat quarter", {100, 50, 20, 0}, {Pi / 2, Pi / 2}, {{100, 50}, {80, 50}}},
      {"narrow, across both ends", {100, 50, 0, 10}, {0, 2 * Pi}, {{100, 50}, {100, 40}, {100, 60}, {100, 50}}},
      {"a true ellipse is one piece", {100, 50, 20, 10}, {0, 2 * Pi}, {{120, 50}, {120, 50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<TArcSpan> pieces = PiecesOneWay(c.Ellipse, c.Span);
    ASSERT_EQ(pieces.size() + 1, c.Ends.size());
    EXPECT_DOUBLE_EQ(pieces.front().Start, c.Span.Start);
    double total = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const TPoint from = c.Ellipse.At(pieces[i].Start);
      const TPoint to = c.Ellipse.At(pieces[i].Start + pieces[i].Sweep);
      EXPECT_NEAR(from.X, c.Ends[i].X, 1e-9);
      EXPECT_NEAR(from.Y, c.Ends[i].Y, 1e-9);
      EXPECT_NEAR(to.X, c.Ends[i + 1].X, 1e-9);
      EXPECT_NEAR(to.Y, c.Ends[i + 1].Y, 1e-9);
      total += pieces[i].Sweep;
    }
    EXPECT_NEAR(total, c.Span.Sweep, 1e-12);
  }
}

} // namespace
} // namespace torotare::view
