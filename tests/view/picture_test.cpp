#include "model/errors.h"
#include "tests/view/test_profiles.h"
#include "view/cross_section.h"
#include "view/picture_file.h"
#include "view/qimage_canvas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace torotare::view {
namespace {

using testing::DefaultProfile;

constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

QImage Picture(const TCavityProfile& profile, double scale) {
  QImage image = MakePictureImage();
  TQImageCanvas canvas(image);
  DrawProfile(canvas, profile, scale);
  return image;
}

bool IsBlack(const QImage& image, int x, int y) { return image.pixel(x, y) == Black; }

// Counts the 8-connected groups of black pixels.
int BlackGroups(const QImage& image) {
  std::vector<bool> seen(static_cast<std::size_t>(image.width()) * image.height());
  int groups = 0;
  std::vector<QPoint> stack;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (!IsBlack(image, x, y) || seen[y * image.width() + x])
        continue;
      ++groups;
      stack.push_back({x, y});
      seen[y * image.width() + x] = true;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        for (int ny = p.y() - 1; ny <= p.y() + 1; ++ny)
          for (int nx = p.x() - 1; nx <= p.x() + 1; ++nx)
            if (image.valid(nx, ny) && IsBlack(image, nx, ny) && !seen[ny * image.width() + nx]) {
              seen[ny * image.width() + nx] = true;
              stack.push_back({nx, ny});
            }
      }
    }
  return groups;
}

QRect BlackBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (IsBlack(image, x, y))
        bounds |= QRect(x, y, 1, 1);
  return bounds;
}

TEST(PictureTest, DefaultProfileAtStartingScaleIsOneClosedBlackOutline) {
  const QImage image = Picture(DefaultProfile(), 3.0);
  ASSERT_EQ(image.size(), QSize(1920, 1080));

  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_TRUE(image.pixel(x, y) == Black || image.pixel(x, y) == White) << x << ", " << y;

  // The inner wall's column holds the wall alone, without its end pixel; the
  // inner arcs' rectangles end one column before it.
  for (int y = 0; y < image.height(); ++y)
    EXPECT_EQ(IsBlack(image, 645, y), y >= 177 && y <= 412) << "y = " << y;
  for (int y = 177; y <= 412; ++y)
    EXPECT_TRUE(IsBlack(image, 0, y)) << "y = " << y;

  // The arcs end where their rays meet them: at the roof and floor points and
  // at the walls' ends.
  const QPoint arcEnds[] = {{248, 0}, {0, 177}, {644, 177}, {0, 413}, {248, 590}, {644, 413}};
  for (const QPoint& p : arcEnds)
    EXPECT_TRUE(IsBlack(image, p.x(), p.y())) << p.x() << ", " << p.y();

  EXPECT_EQ(BlackBounds(image), QRect(QPoint(0, 0), QPoint(645, 590)));
  EXPECT_EQ(BlackGroups(image), 1);
}

TEST(PictureTest, FlatRoofAndFloorJoinTheirArcs) {
  TCavityProfile profile = DefaultProfile();
  profile.OuterCornerWidth = profile.InnerCornerWidth = 53.75; // shape 150
  const QImage image = Picture(profile, 3.0);
  // The roof line stops short of the inner arc's top point, which closes it.
  for (int x = 161; x <= 483; ++x)
    EXPECT_TRUE(IsBlack(image, x, 0)) << "roof, x = " << x;
  for (int x = 161; x <= 482; ++x)
    EXPECT_TRUE(IsBlack(image, x, 591)) << "floor, x = " << x;
  EXPECT_EQ(BlackGroups(image), 1);
}

TEST(PictureTest, CornersOfNoHeightOrNoWidthGiveABoxAtAnyShape) {
  // Each corner's arc flattens onto a wall, the roof or the floor and must
  // draw only its own quarter of that line: the box, whole, and nothing else.
  // The default tank, with the sliders as given.
  struct TCase {
    int Shape, Fullness;
    double Scale;
  };
  const TCase cases[] = {
      {77, 200, 3.0}, {0, 200, 3.0},  {30, 200, 2.2}, {100, 200, 3.0}, {122, 200, 3.8651467551711418},
      {150, 200, 3.0}, {199, 200, 2.5}, {200, 200, 3.0}, {200, 0, 3.0},  {200, 57, 2.0},
      {200, 80, 3.0},  {200, 199, 4.2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shape " << c.Shape << ", fullness " << c.Fullness << ", scale " << c.Scale);
    const TCavityProfile profile = MakeCavityProfile(
        {600, 160, 202, 2.5, SliderFraction(c.Shape, 200), SliderFraction(c.Fullness, 200)});
    const QImage image = Picture(profile, c.Scale);
    const int right = static_cast<int>(c.Scale * (profile.OuterRadius - profile.InnerRadius));
    const int bottom = static_cast<int>(c.Scale * profile.Height);
    // Walls from the roof to the floor; the roof and the floor stop a column
    // short of the inner wall, whose line leaves out its end pixel.
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const bool wall = (x == 0 || x == right) && y < bottom;
        const bool roofOrFloor = (y == 0 || y == bottom) && x < right;
        if (IsBlack(image, x, y) != (wall || roofOrFloor) && ++wrong <= 5)
          ADD_FAILURE() << (IsBlack(image, x, y) ? "stray" : "missing") << " pixel " << x << ", " << y;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PictureTest, FigureLargerThanThePictureIsCutAtItsEdges) {
  // At 10 px/mm the cavity is 2150 px wide and 1970 px high.
  const QImage image = Picture(DefaultProfile(), 10.0);
  for (int y = 591; y < image.height(); ++y)
    EXPECT_TRUE(IsBlack(image, 0, y)) << "outer wall, y = " << y;
  EXPECT_TRUE(IsBlack(image, 827, 0)); // the top of the upper outer arc
}

TEST(PictureTest, ProfileBeforeTheFirstRecalculationLeavesOnlyTheBackground) {
  QImage image = MakePictureImage();
  image.fill(Qt::red); // whatever an earlier drawing left
  TQImageCanvas canvas(image);
  DrawProfile(canvas, TCavityProfile{}, 3.0);
  QImage white = MakePictureImage();
  white.fill(White);
  EXPECT_EQ(image, white);
}

TEST(WriteCrossSectionPngTest, WritesThePictureAsDrawn) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("section.png");
  WriteCrossSectionPng(DefaultProfile(), 3.0, path.toStdString());
  // A second picture replaces the first.
  WriteCrossSectionPng(DefaultProfile(), 2.0, path.toStdString());

  const QImage read(path, "PNG");
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), Picture(DefaultProfile(), 2.0));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"section.png"});
}

TEST(WriteCrossSectionPngTest, FailureNamesTheFileAndLeavesNothingBehind) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The save names what the user has to change: here the folder.
  const std::string missingFolder = folder.filePath("missing").toStdString();
  try {
    WriteCrossSectionPng(DefaultProfile(), 3.0, missingFolder + "/section.png");
    ADD_FAILURE() << "no error raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.GetMessage(), "The folder \"" + missingFolder + "\" does not exist. Choose an existing folder.");
  }

  const std::string path = folder.filePath("section.png").toStdString();
  EXPECT_THROW(WriteCrossSectionPng(DefaultProfile(), std::nan(""), path), EInvalidOp);
  EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

} // namespace
} // namespace torotare::view
