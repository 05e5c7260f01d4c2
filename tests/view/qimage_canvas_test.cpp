#include "view/qimage_canvas.h"

#include "view/cross_section.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace torotare::view {
namespace {

constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

using TPixels = std::set<std::pair<int, int>>;

QImage WhiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(White);
  return image;
}

TPixels PixelsOf(const QImage& image, QRgb color) {
  TPixels found;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == color)
        found.insert({x, y});
  return found;
}

TEST(TQImageCanvasTest, FillRectPaintsTheBrushColourUpToTheRightAndBottomEdges) {
  struct TCase {
    const char* Name;
    TRect Rect;
    int Painted;
  };
  const TCase cases[] = {
      {"inside", {2, 3, 6, 5}, 4 * 2},
      {"whole image", {0, 0, 20, 10}, 200},
      {"reaching past every edge", {IntMin, -5, IntMax, 3}, 20 * 3},
      {"empty", {4, 4, 4, 9}, 0},
      {"inverted", {6, 5, 2, 3}, 0},
      {"outside", {25, 0, 30, 10}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QImage image = WhiteImage(20, 10);
    TQImageCanvas canvas(image);
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 20, 10}));
    canvas.SetBrushColor(TColor::Black);
    canvas.FillRect(c.Rect);
    const TPixels painted = PixelsOf(image, Black);
    EXPECT_EQ(static_cast<int>(painted.size()), c.Painted);
    for (const auto& [x, y] : painted) {
      EXPECT_TRUE(x >= c.Rect.Left && x < c.Rect.Right && y >= c.Rect.Top && y < c.Rect.Bottom)
          << x << ", " << y;
    }
  }
}

TEST(TQImageCanvasTest, ImagesOfOtherFormatsAreConvertedOnce) {
  QImage image(4, 4, QImage::Format_Grayscale8);
  TQImageCanvas canvas(image);
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  canvas.SetBrushColor(TColor::White);
  canvas.FillRect({0, 0, 4, 4});
  EXPECT_EQ(PixelsOf(image, White).size(), 16u);
}

TEST(TQImageCanvasTest, LineToPaintsFromThePenUpToButNotIncludingTheEnd) {
  struct TCase {
    const char* Name;
    int FromX, FromY, ToX, ToY;
    TPixels Expected;
  };
  const TCase cases[] = {
      {"rightward", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {"leftward", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {"downward", 1, 1, 1, 4, {{1, 1}, {1, 2}, {1, 3}}},
      {"upward", 1, 4, 1, 1, {{1, 4}, {1, 3}, {1, 2}}},
      {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {"shallow", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {"steep", 0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},
      {"one pixel", 5, 5, 6, 5, {{5, 5}}},
      {"zero length", 5, 5, 5, 5, {}},
      {"from outside", -3, 2, 2, 2, {{0, 2}, {1, 2}}},
      {"across the whole range", IntMin, 7, IntMax, 7,
       {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 7}}},
      {"wholly outside", IntMin, -1, IntMax, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QImage image = WhiteImage(10, 10);
    TQImageCanvas canvas(image);
    canvas.MoveTo(c.FromX, c.FromY);
    canvas.LineTo(c.ToX, c.ToY);
    EXPECT_EQ(PixelsOf(image, Black), c.Expected);
  }
}

TEST(TQImageCanvasTest, LineToLeavesThePenAtItsEnd) {
  QImage image = WhiteImage(10, 10);
  TQImageCanvas canvas(image);
  canvas.MoveTo(0, 0);
  canvas.LineTo(3, 0);
  canvas.LineTo(3, 3);
  const TPixels expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}};
  EXPECT_EQ(PixelsOf(image, Black), expected);
}

TEST(TQImageCanvasTest, ClippedLinesLightTheSamePixelsAsUnclippedOnes) {
  // Steep and shallow lines drawn whole on a large image, and again shifted
  // so that they run far beyond a small one: the small image must show exactly
  // the matching window of the large one.
  const int shiftX = 700, shiftY = 300;
  const std::pair<QPoint, QPoint> lines[] = {
      {{0, 0}, {1999, 777}}, {{1999, 500}, {0, 200}}, {{760, 0}, {700, 1999}}};
  for (const auto& [from, to] : lines) {
    QImage large = WhiteImage(2000, 2000);
    TQImageCanvas whole(large);
    whole.MoveTo(from.x(), from.y());
    whole.LineTo(to.x(), to.y());

    QImage small = WhiteImage(100, 80);
    TQImageCanvas clipped(small);
    clipped.MoveTo(from.x() - shiftX, from.y() - shiftY);
    clipped.LineTo(to.x() - shiftX, to.y() - shiftY);

    EXPECT_EQ(small, large.copy(shiftX, shiftY, 100, 80));
    EXPECT_FALSE(PixelsOf(small, Black).empty());
  }
}

// Where the ray from the centre in direction (dx, dy) meets the ellipse with
// the given centre and semi-axes.
QPointF RayMeetsEllipse(QPointF centre, double a, double b, double dx, double dy) {
  const double k = 1 / std::hypot(dx / a, dy / b);
  return {centre.x() + k * dx, centre.y() + k * dy};
}

bool BlackNear(const QImage& image, QPointF p, int reach) {
  const int cx = static_cast<int>(std::lround(p.x())), cy = static_cast<int>(std::lround(p.y()));
  for (int y = cy - reach; y <= cy + reach; ++y)
    for (int x = cx - reach; x <= cx + reach; ++x)
      if (image.valid(x, y) && image.pixel(x, y) == Black)
        return true;
  return false;
}

struct TArcCase {
  const char* Name;
  double StartDx, StartDy, EndDx, EndDy; // ray directions, screen y downward
};

TEST(TQImageCanvasTest, ArcRunsCounterclockwiseBetweenWhereTheRaysMeetTheEllipse) {
  // Rectangle (10, 10)-(211, 111): its pixels reach to 210 and 110, so the
  // ellipse is centred on (110, 60) with semi-axes 100 and 50.
  const QPointF centre(110, 60);
  const double a = 100, b = 50;
  const TArcCase cases[] = {
      {"upper-right quarter", 1, 0, 0, -1},
      {"slanted rays", 190, -60, -30, 70},
      {"the long way round", -30, 70, 190, -60},
      {"lower-left quarter", -1, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QImage image = WhiteImage(230, 130);
    TQImageCanvas canvas(image);
    // Ray points well beyond the ellipse, as the outline's are not on it either.
    canvas.Arc(10, 10, 211, 111, static_cast<int>(centre.x() + c.StartDx * 3),
               static_cast<int>(centre.y() + c.StartDy * 3),
               static_cast<int>(centre.x() + c.EndDx * 3),
               static_cast<int>(centre.y() + c.EndDy * 3));

    const QPointF start = RayMeetsEllipse(centre, a, b, c.StartDx, c.StartDy);
    const QPointF end = RayMeetsEllipse(centre, a, b, c.EndDx, c.EndDy);
    EXPECT_EQ(image.pixel(start.toPoint()), Black) << start.x() << ", " << start.y();
    EXPECT_EQ(image.pixel(end.toPoint()), Black) << end.x() << ", " << end.y();

    // Every other point of the ellipse is drawn when it lies within the
    // counterclockwise span and left white when it lies clearly outside it. A
    // neighbouring pixel will do: the outline skips the inner pixel of a turn.
    const double tStart = std::atan2(-(start.y() - centre.y()) / b, (start.x() - centre.x()) / a);
    const double tEnd = std::atan2(-(end.y() - centre.y()) / b, (end.x() - centre.x()) / a);
    const double span = std::fmod(tEnd - tStart + 4 * std::numbers::pi, 2 * std::numbers::pi);
    for (int i = 0; i < 720; ++i) {
      const double t = i * std::numbers::pi / 360;
      const QPointF p(centre.x() + a * std::cos(t), centre.y() - b * std::sin(t));
      const double along = std::fmod(t - tStart + 4 * std::numbers::pi, 2 * std::numbers::pi);
      const double margin = 4 / b; // a few pixels' worth of parameter
      if (along > margin && along < span - margin) {
        EXPECT_TRUE(BlackNear(image, p, 1)) << "gap at t = " << t;
      } else if (along > span + margin && along < 2 * std::numbers::pi - margin) {
        EXPECT_FALSE(BlackNear(image, p, 1)) << "overshoot at t = " << t;
      }
    }

    // The outline stays on the ellipse and is one pixel thin.
    for (const auto& [x, y] : PixelsOf(image, Black)) {
      const double r = std::hypot((x - centre.x()) / a, (y - centre.y()) / b);
      EXPECT_LT(std::fabs(r - 1) * b, 1.0) << x << ", " << y;
      // No pixel both beside and above or below another: it would be the
      // inner pixel of a turn, which the diagonal step leaves out.
      const auto black = [&image](int px, int py) {
        return image.valid(px, py) && image.pixel(px, py) == Black;
      };
      const bool corner =
          (black(x - 1, y) || black(x + 1, y)) && (black(x, y - 1) || black(x, y + 1));
      EXPECT_FALSE(corner) << x << ", " << y;
    }
  }
}

TEST(TQImageCanvasTest, ArcBetweenTheSameRayIsTheWholeEllipse) {
  QImage image = WhiteImage(60, 40);
  TQImageCanvas canvas(image);
  canvas.Arc(5, 5, 46, 26, 100, 15, 100, 15);
  for (int i = 0; i < 360; ++i) {
    const double t = i * std::numbers::pi / 180;
    EXPECT_TRUE(BlackNear(image, {25 + 20 * std::cos(t), 15 - 10 * std::sin(t)}, 1)) << i;
  }
}

TEST(TQImageCanvasTest, FlatArcsDrawTheirSegmentAndEmptyOnesNothing) {
  struct TCase {
    const char* Name;
    int X1, Y1, X2, Y2, X3, Y3, X4, Y4;
    TPixels Expected;
  };
  const auto Row = [](int from, int to, int y) {
    TPixels pixels;
    for (int x = from; x <= to; ++x)
      pixels.insert({x, y});
    return pixels;
  };
  const auto Column = [](int x, int from, int to) {
    TPixels pixels;
    for (int y = from; y <= to; ++y)
      pixels.insert({x, y});
    return pixels;
  };
  const TPixels row = Row(2, 7, 4), column = Column(3, 1, 6);
  const TCase cases[] = {
      {"no height", 2, 4, 8, 4, 9, 4, 0, 4, row},
      {"no width", 3, 1, 3, 7, 3, 0, 3, 9, column},
      {"no width, the other way round", 3, 1, 3, 7, 3, 9, 3, 0, column},
      // A corner of no height, from its end to the ray through its centre,
      // is the half of the segment between them, as an ever flatter quarter.
      {"no height, a quarter", 0, 4, 10, 4, 10, 4, 5, 4, Row(5, 9, 4)},
      {"no height, the other quarter", 0, 4, 10, 4, 5, 4, -1, 4, Row(0, 5, 4)},
      {"no width, a quarter", 3, 1, 3, 7, 3, 0, 3, 4, Column(3, 1, 4)},
      {"no height, the same ray twice", 2, 4, 8, 4, 9, 4, 9, 4, row},
      {"empty both ways", 3, 3, 3, 3, 9, 3, 0, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QImage image = WhiteImage(10, 10);
    TQImageCanvas canvas(image);
    canvas.Arc(c.X1, c.Y1, c.X2, c.Y2, c.X3, c.Y3, c.X4, c.Y4);
    EXPECT_EQ(PixelsOf(image, Black), c.Expected);
  }
}

TEST(TQImageCanvasTest, ArcOfAHugeCircleIsDrawnWhereItCrossesTheImage) {
  // Radius 1e9 px, centre far below: its top runs as a straight row across
  // the picture, half a pixel's sag at the edges being far less than a pixel.
  QImage image = WhiteImage(1920, 1080);
  TQImageCanvas canvas(image);
  const int r = 1'000'000'000, cx = 960, cy = 500 + r;
  canvas.Arc(cx - r, cy - r, cx + r, cy + r, cx + 1, cy, cx + 1, cy);
  TPixels expected;
  for (int x = 0; x < 1920; ++x)
    expected.insert({x, 500});
  EXPECT_EQ(PixelsOf(image, Black), expected);
}

// An arc drawn as a QPainter adapter would draw it: a flat-cap one-pixel pen,
// the rectangle of the ellipse through the canvas's pixels, the angles of
// the rays.
void PainterArc(QImage& image, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  QPainter painter(&image);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
  const QRectF rect(QPointF(std::min(X1, X2), std::min(Y1, Y2)), QPointF(std::max(X1, X2) - 1, std::max(Y1, Y2) - 1));
  const QPointF c = rect.center();
  const auto degrees = [&](int x, int y) {
    return std::atan2((c.y() - y) * rect.width(), (x - c.x()) * rect.height()) * 180 / std::numbers::pi;
  };
  const double start = degrees(X3, Y3);
  double sweep = degrees(X4, Y4) - start;
  if (sweep <= 0)
    sweep += 360;
  painter.drawArc(rect, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(sweep * 16)));
}

TEST(TQImageCanvasTest, QPainterStraysFromLargeArcsAndLeavesOutTheirEnds) {
  // Why the canvas traces arcs itself. Should this test start failing, a
  // QPainter adapter may do.
  const int r = 100'000, cx = 960, cy = 500 + r;
  QImage traced = WhiteImage(1920, 1080), painted = WhiteImage(1920, 1080);
  TQImageCanvas canvas(traced);
  canvas.Arc(cx - r, cy - r, cx + r, cy + r, cx + 1, cy, cx + 1, cy);
  PainterArc(painted, cx - r, cy - r, cx + r, cy + r, cx + 1, cy, cx + 1, cy);
  // The circle through the rectangle's pixels: centre and radius half a pixel
  // inside the rectangle's.
  const auto offTheCircle = [&](int x, int y) {
    const double dx = x - (cx - 0.5);
    return std::fabs(y - ((cy - 0.5) - std::sqrt((r - 0.5) * (r - 0.5) - dx * dx)));
  };
  double tracedOff = 0, paintedOff = 0;
  for (const auto& [x, y] : PixelsOf(traced, Black))
    tracedOff = std::max(tracedOff, offTheCircle(x, y));
  for (const auto& [x, y] : PixelsOf(painted, Black))
    paintedOff = std::max(paintedOff, offTheCircle(x, y));
  EXPECT_LT(tracedOff, 1.0);
  EXPECT_GT(paintedOff, 5) << "Qt's chords of the flattened curve";

  // The upper-right quarter ends at (210, 60) and (110, 10); both belong to it.
  QImage quarter = WhiteImage(230, 130);
  PainterArc(quarter, 10, 10, 211, 111, 113, 60, 110, 57);
  EXPECT_NE(quarter.pixel(210, 60), Black) << "the flat cap leaves out where the arc starts";
  EXPECT_EQ(quarter.pixel(110, 10), Black);
}

} // namespace
} // namespace torotare::view
