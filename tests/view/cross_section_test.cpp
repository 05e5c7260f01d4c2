#include "view/cross_section.h"

#include "model/errors.h"
#include "tests/view/recording_canvas.h"
#include "tests/view/test_profiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace torotare::view {
namespace {

using namespace testing;

constexpr int IntMax = std::numeric_limits<int>::max();

std::vector<TCanvasOp> Draw(const TCavityProfile& profile, double scale) {
  TRecordingCanvas canvas;
  DrawProfile(canvas, profile, scale);
  return canvas.Ops;
}

TEST(DrawProfileTest, DefaultProfileAtStartingScale) {
  // The pixel table worked out by hand for the default inputs at 3 px/mm.
  const std::vector<TCanvasOp> expected{
      Brush(TColor::White),
      Fill(0, 0, 1920, 1080),
      Brush(TColor::Black),
      ArcOp(0, 0, 496, 354, 248, 0, 0, 177),
      ArcOp(-148, 0, 645, 354, 645, 177, 248, 0),
      ArcOp(0, 236, 496, 591, 0, 413, 248, 591),
      ArcOp(-148, 236, 645, 591, 248, 591, 645, 413),
      Move(248, 0), Line(248, 0),
      Move(248, 591), Line(248, 591),
      Move(0, 177), Line(0, 413),
      Move(645, 177), Line(645, 413),
  };
  EXPECT_EQ(Draw(DefaultProfile(), 3.0), expected);
}

TEST(DrawProfileTest, BackgroundFillsWhateverTheCanvasCanReach) {
  TRecordingCanvas canvas({0, 0, 640, 480});
  DrawProfile(canvas, DefaultProfile(), 3.0);
  ASSERT_GE(canvas.Ops.size(), 3u);
  EXPECT_EQ(canvas.Ops[1], Fill(0, 0, 640, 480));
  EXPECT_EQ(canvas.Ops.back(), Line(645, 413)); // the pen ends at the inner wall's foot
}

// The pixel of each length the outline uses; the lengths' names follow the
// cross-section's: W the cavity's width, H its height, OCW/OCH and ICW/ICH
// the outer and inner corners' semi-axes.
struct TOutlinePixels {
  int OCW, TwoOCW, OCH, TwoOCH, W, WMinusICW, WMinusTwoICW, ICH, TwoICH, H, HMinusOCH,
      HMinusTwoOCH, HMinusICH, HMinusTwoICH;
};

std::vector<TCanvasOp> Outline(const TOutlinePixels& p) {
  return {
      Brush(TColor::White),
      Fill(0, 0, 1920, 1080),
      Brush(TColor::Black),
      ArcOp(0, 0, p.TwoOCW, p.TwoOCH, p.OCW, 0, 0, p.OCH),
      ArcOp(p.WMinusTwoICW, 0, p.W, p.TwoICH, p.W, p.ICH, p.WMinusICW, 0),
      ArcOp(0, p.HMinusTwoOCH, p.TwoOCW, p.H, 0, p.HMinusOCH, p.OCW, p.H),
      ArcOp(p.WMinusTwoICW, p.HMinusTwoICH, p.W, p.H, p.WMinusICW, p.H, p.W, p.HMinusICH),
      Move(p.OCW, 0), Line(p.WMinusICW, 0),
      Move(p.OCW, p.H), Line(p.WMinusICW, p.H),
      Move(0, p.OCH), Line(0, p.HMinusOCH),
      Move(p.W, p.OCH), Line(p.W, p.HMinusOCH),
  };
}

TCavityProfile WithCorners(double outerWidth, double innerWidth, double height) {
  TCavityProfile profile = DefaultProfile();
  profile.OuterCornerWidth = outerWidth;
  profile.InnerCornerWidth = innerWidth;
  profile.OuterCornerHeight = profile.InnerCornerHeight = height;
  return profile;
}

struct TOutlineCase {
  const char* Name;
  TCavityProfile Profile;
  double Scale;
  TOutlinePixels Pixels;
};

TEST(DrawProfileTest, EachCoordinateIsTruncatedFromItsOwnExpression) {
  const double defaultHeight = DefaultProfile().OuterCornerHeight;
  // Expected values: the millimetre expression times the scale, by hand, with
  // the fraction dropped toward zero.
  const TOutlineCase cases[] = {
      {"default at 2 px/mm", DefaultProfile(), 2.0,
       {.OCW = 165, .TwoOCW = 331, .OCH = 118, .TwoOCH = 236, .W = 430, .WMinusICW = 165,
        .WMinusTwoICW = -98, .ICH = 118, .TwoICH = 236, .H = 394, .HMinusOCH = 275,
        .HMinusTwoOCH = 157, .HMinusICH = 275, .HMinusTwoICH = 157}},
      // A window narrower than the picture's left edge: negatives truncate
      // toward zero, -165.55 to -165 and 49.45 to 49.
      {"default mirrored at -1 px/mm", DefaultProfile(), -1.0,
       {.OCW = -82, .TwoOCW = -165, .OCH = -59, .TwoOCH = -118, .W = -215, .WMinusICW = -82,
        .WMinusTwoICW = 49, .ICH = -59, .TwoICH = -118, .H = -197, .HMinusOCH = -137,
        .HMinusTwoOCH = -78, .HMinusICH = -137, .HMinusTwoICH = -78}},
      {"shape 150: flat roof and floor", WithCorners(53.75, 53.75, defaultHeight), 3.0,
       {.OCW = 161, .TwoOCW = 322, .OCH = 177, .TwoOCH = 354, .W = 645, .WMinusICW = 483,
        .WMinusTwoICW = 322, .ICH = 177, .TwoICH = 354, .H = 591, .HMinusOCH = 413,
        .HMinusTwoOCH = 236, .HMinusICH = 413, .HMinusTwoICH = 236}},
      {"shape 200: corners without width", WithCorners(0, 0, defaultHeight), 3.0,
       {.OCW = 0, .TwoOCW = 0, .OCH = 177, .TwoOCH = 354, .W = 645, .WMinusICW = 645,
        .WMinusTwoICW = 645, .ICH = 177, .TwoICH = 354, .H = 591, .HMinusOCH = 413,
        .HMinusTwoOCH = 236, .HMinusICH = 413, .HMinusTwoICH = 236}},
      {"fullness 200: corners without height", WithCorners(82.775, 132.225, 0), 3.0,
       {.OCW = 248, .TwoOCW = 496, .OCH = 0, .TwoOCH = 0, .W = 645, .WMinusICW = 248,
        .WMinusTwoICW = -148, .ICH = 0, .TwoICH = 0, .H = 591, .HMinusOCH = 591,
        .HMinusTwoOCH = 591, .HMinusICH = 591, .HMinusTwoICH = 591}},
      {"profile before the first recalculation", TCavityProfile{}, 3.0, {}},
      {"default at zero scale", DefaultProfile(), 0.0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Draw(c.Profile, c.Scale), Outline(c.Pixels));
  }
}

TEST(DrawProfileTest, LinesBeyondThe32BitRangeAreCutAndArcsLeftOut) {
  // 3e9 pixels deep: the walls reach past the 32-bit range, the lower arcs'
  // rectangles too.
  TCavityProfile tall = WithCorners(82.775, 132.225, 0);
  tall.Height = 1e9;
  const std::vector<TCanvasOp> expectedTall{
      Brush(TColor::White), Fill(0, 0, 1920, 1080), Brush(TColor::Black),
      ArcOp(0, 0, 496, 0, 248, 0, 0, 0),
      ArcOp(-148, 0, 645, 0, 645, 0, 248, 0),
      Move(248, 0), Line(248, 0),
      Move(248, IntMax), Line(248, IntMax),
      Move(0, 0), Line(0, IntMax),
      Move(645, 0), Line(645, IntMax),
  };
  EXPECT_EQ(Draw(tall, 3.0), expectedTall);

  // The widest corner that still converts: 2 * width scales to 2^63 - 1024.
  const TCavityProfile wide = WithCorners(std::nextafter(0x1p62, 0.0), 132.225,
                                          DefaultProfile().OuterCornerHeight);
  const std::vector<TCanvasOp> expectedWide{
      Brush(TColor::White), Fill(0, 0, 1920, 1080), Brush(TColor::Black),
      ArcOp(-49, 0, 215, 118, 215, 59, 82, 0),
      ArcOp(-49, 78, 215, 197, 82, 197, 215, 137),
      Move(IntMax, 0), Line(82, 0),
      Move(IntMax, 197), Line(82, 197),
      Move(0, 59), Line(0, 137),
      Move(215, 59), Line(215, 137),
  };
  EXPECT_EQ(Draw(wide, 1.0), expectedWide);
}

struct TFailureCase {
  const char* Name;
  TCavityProfile Profile;
  double Scale;
  bool Overflow; // EOverflow rather than EInvalidOp
  std::size_t CallsMade;
};

TEST(DrawProfileTest, UnconvertibleCoordinatesEndTheDrawingWhereItStands) {
  const double defaultHeight = DefaultProfile().OuterCornerHeight;
  TCavityProfile wideCavity = DefaultProfile();
  wideCavity.OuterRadius = 1e30;
  // Three calls paint the background; the fourth is the upper outer arc.
  const TFailureCase cases[] = {
      {"inner arc 3e30 px wide", wideCavity, 3.0, false, 4},
      {"2 * corner width scales to 2^63", WithCorners(0x1p62, 132.225, defaultHeight), 1.0, false,
       3},
      {"2 * corner width scales to -2^63", WithCorners(-0x1p62, 132.225, defaultHeight), 1.0,
       false, 3},
      {"scale not a number", DefaultProfile(), std::nan(""), false, 3},
      {"2 * corner width beyond a double", WithCorners(1e308, 132.225, defaultHeight), 1.0, true,
       3},
      {"scaled corner beyond a double", WithCorners(1e300, 132.225, defaultHeight), 1e10, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TRecordingCanvas canvas;
    try {
      DrawProfile(canvas, c.Profile, c.Scale);
      ADD_FAILURE() << "no error raised";
    } catch (const EOverflow& e) {
      EXPECT_TRUE(c.Overflow);
      EXPECT_STREQ(e.what(), "Floating point overflow");
    } catch (const EInvalidOp& e) {
      EXPECT_FALSE(c.Overflow);
      EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
    EXPECT_EQ(canvas.Ops.size(), c.CallsMade);
  }
}

TEST(ScaleForWindowWidthTest, ThreeHundredThirtyMillimetresSpanTheWindowRightOfThePicture) {
  EXPECT_EQ(ScaleForWindowWidth(946, 286), 2.0);
  EXPECT_EQ(ScaleForWindowWidth(1276, 286), 3.0);
  EXPECT_EQ(ScaleForWindowWidth(286, 286), 0.0);
  EXPECT_EQ(ScaleForWindowWidth(0, 286), -286.0 / 330.0);
  // 677 times the double nearest 1/330 falls one unit in the last place short
  // of the correctly rounded quotient, which the extended reciprocal reaches.
  EXPECT_EQ(ScaleForWindowWidth(963, 286), 677.0 / 330.0);
  EXPECT_NE(677.0 / 330.0, 677 * (1.0 / 330));
}

} // namespace
} // namespace torotare::view
