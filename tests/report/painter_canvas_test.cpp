// The certificate draws the cross-section through the window's drawing code
// on a QPainter canvas; the window draws it on its own pixel canvas. Both
// must show the same outline: the arcs in the same quadrants and directions,
// the lines in the same places, a pixel or two apart where the two
// rasterisations round differently.

#include "model/tank.h"
#include "report/painter_canvas.h"
#include "view/cross_section.h"
#include "view/qimage_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace torotare::report {
namespace {

bool DarkNear(const QImage& image, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && qGray(image.pixel(px, py)) < 128)
        return true;
    }
  return false;
}

// Pixels dark in `drawn` with no dark pixel of `other` within `reach`.
int StrayPixels(const QImage& drawn, const QImage& other, int reach) {
  int stray = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (qGray(drawn.pixel(x, y)) < 128 && !DarkNear(other, x, y, reach))
        ++stray;
  return stray;
}

int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      dark += qGray(image.pixel(x, y)) < 128;
  return dark;
}

struct TCase {
  const char* Name;
  int Shape, Fullness;
  double Scale;
  QPoint Origin; // where the painter canvas puts the figure's corner
};

void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

class PainterCanvasTest : public ::testing::TestWithParam<TCase> {};

TEST_P(PainterCanvasTest, DrawsTheWindowsOutline) {
  const TCase& c = GetParam();
  TTankInputs inputs = DefaultTankInputs(".");
  inputs.ShapePosition = c.Shape;
  inputs.FullnessPosition = c.Fullness;
  const TCavityProfile profile = ProfileFromInputs(inputs, ".");

  // The window's picture, moved to where the painter canvas draws.
  QImage window(900, 700, QImage::Format_RGB32);
  {
    QImage picture = view::MakePictureImage();
    view::TQImageCanvas canvas(picture);
    view::DrawProfile(canvas, profile, c.Scale);
    window.fill(Qt::white);
    QPainter(&window).drawImage(c.Origin, picture);
  }

  QImage painted(900, 700, QImage::Format_RGB32);
  painted.fill(Qt::gray); // what the drawing must clear inside its box
  {
    QPainter painter(&painted);
    painter.setPen(QPen(Qt::black, 1));
    TPainterCanvas canvas(painter, c.Origin, QRectF(c.Origin, QSizeF(900, 700)));
    EXPECT_EQ(canvas.ClipRect(), (view::TRect{0, 0, 900, 700}));
    view::DrawProfile(canvas, profile, c.Scale);
  }
  // Outside its box the canvas leaves the page alone.
  if (c.Origin.x() > 0) {
    EXPECT_EQ(painted.pixel(c.Origin.x() - 1, c.Origin.y() + 5), QColor(Qt::gray).rgb());
  }

  const QImage windowPart = window.copy(QRect(c.Origin, QSize(900, 700)));
  const QImage paintedPart = painted.copy(QRect(c.Origin, QSize(900, 700)));
  ASSERT_GT(DarkPixels(windowPart), 1000);
  EXPECT_EQ(StrayPixels(paintedPart, windowPart, 2), 0);
  EXPECT_EQ(StrayPixels(windowPart, paintedPart, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, PainterCanvasTest,
    ::testing::Values(
        // The start-up drawing: the upper arcs meet, the roof has no length.
        TCase{"defaults", 77, 80, 3.0, {0, 0}},
        // Shape above half: a roof and a floor between the arcs.
        TCase{"flat_roof", 150, 80, 2.5, {37, 21}},
        // Fullness at its maximum: corner arcs of no height, walls full length.
        TCase{"square_corners", 77, 200, 2.0, {11, 60}},
        // Fullness 0: the tallest, narrowest corners.
        TCase{"tall_corners", 10, 0, 3.0, {5, 5}}),
    [](const auto& info) { return std::string(info.param.Name); });

// With room on every side, as on the certificate's page, a corner of no
// height or no width lies along the box of the cavity: nothing reaches out of
// it, and its four sides are drawn whole.
TEST(PainterCanvas, CornersOfNoHeightOrNoWidthStayOnTheCavitysBox) {
  const struct {
    int Shape, Fullness;
  } cases[] = {{0, 200}, {77, 200}, {100, 200}, {150, 200}, {200, 200}, {200, 80}, {200, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shape " << c.Shape << ", fullness " << c.Fullness);
    TTankInputs inputs = DefaultTankInputs(".");
    inputs.ShapePosition = c.Shape;
    inputs.FullnessPosition = c.Fullness;
    const TCavityProfile profile = ProfileFromInputs(inputs, ".");
    const QPoint origin(400, 100); // more room to the left than the cavity is wide
    const double scale = 1.5;
    QImage painted(1000, 500, QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
      QPainter painter(&painted);
      painter.setPen(QPen(Qt::black, 1));
      TPainterCanvas canvas(painter, origin, QRectF(painted.rect()));
      view::DrawProfile(canvas, profile, scale);
    }
    // The box of the cavity, in the canvas's whole pixels.
    const QRect box(origin, QPoint(origin.x() + static_cast<int>(scale * (profile.OuterRadius - profile.InnerRadius)),
                                   origin.y() + static_cast<int>(scale * profile.Height)));
    int outside = 0;
    for (int y = 0; y < painted.height(); ++y)
      for (int x = 0; x < painted.width(); ++x)
        if (qGray(painted.pixel(x, y)) < 128 && !box.adjusted(-1, -1, 1, 1).contains(x, y))
          ++outside;
    EXPECT_EQ(outside, 0) << "pixels beyond the cavity's box";
    for (int x = box.left(); x <= box.right(); ++x) {
      EXPECT_TRUE(DarkNear(painted, x, box.top(), 1)) << "roof, x = " << x;
      EXPECT_TRUE(DarkNear(painted, x, box.bottom(), 1)) << "floor, x = " << x;
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
      EXPECT_TRUE(DarkNear(painted, box.left(), y, 1)) << "outer wall, y = " << y;
      EXPECT_TRUE(DarkNear(painted, box.right(), y, 1)) << "inner wall, y = " << y;
    }
  }
}

} // namespace
} // namespace torotare::report
