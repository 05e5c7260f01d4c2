#include "model/errors.h"
#include "model/profile.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace torotare {
namespace {

using testing::DefaultDimensions;
using testing::ProfileWith;

TEST(CavityProfile, DefaultsBitForBit) {
  const TCavityProfile p = MakeCavityProfile(DefaultDimensions());
  EXPECT_EQ(p.OuterRadius, 297.5);
  EXPECT_EQ(p.InnerRadius, 82.5);
  EXPECT_EQ(p.Height, 197);
  EXPECT_EQ(p.OuterCornerWidth, 82.775);
  EXPECT_EQ(p.InnerCornerWidth, 132.225);
  // One unit in the last place below the double nearest 59.1.
  EXPECT_EQ(p.OuterCornerHeight, std::nextafter(59.1, 0.0));
  EXPECT_EQ(p.OuterCornerHeight, 59.099999999999994);
  EXPECT_EQ(std::memcmp(&p.InnerCornerHeight, &p.OuterCornerHeight, sizeof(double)), 0);
}

TEST(CavityProfile, SlidersShapeTheCorners) {
  const struct {
    int Shape, Fullness;
    double OuterWidth, InnerWidth, CornerHeight;
  } cases[] = {
      {100, 80, 107.5, 107.5, std::nextafter(59.1, 0.0)}, // half: equal corners
      {150, 80, 53.75, 53.75, std::nextafter(59.1, 0.0)}, // a flat floor of 107.5
      {200, 80, 0, 0, std::nextafter(59.1, 0.0)},         // square corners
      {0, 80, 0, 215, std::nextafter(59.1, 0.0)},         // one arc spans the floor
      {77, 200, 82.775, 132.225, 0},                      // an annular box
      {77, 0, 82.775, 132.225, 98.5},                     // no straight wall
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shape " << c.Shape << " fullness " << c.Fullness);
    const TCavityProfile p = ProfileWith(c.Shape, c.Fullness);
    EXPECT_EQ(p.OuterCornerWidth, c.OuterWidth);
    EXPECT_EQ(p.InnerCornerWidth, c.InnerWidth);
    EXPECT_EQ(p.OuterCornerHeight, c.CornerHeight);
    EXPECT_EQ(p.InnerCornerHeight, c.CornerHeight);
  }
}

TEST(CavityProfile, NoRangeCheck) {
  const TCavityProfile p = ProfileWith(77, 80, 4);
  EXPECT_EQ(p.Height, -1);
  EXPECT_LT(p.OuterCornerHeight, 0);
  const TCavityProfile inverted = ProfileWith(77, 80, 202, 100);
  EXPECT_LT(inverted.OuterCornerWidth, 0);
}

// Reads like the window: each input on demand, any of them may fail.
class TScriptedSource : public TDimensionSource {
public:
  int FailAt = -1; // 0 wall, 1 outer, 2 inner, 3 height
  TTankDimensions Values = DefaultDimensions();
  double WallThickness() override { return Read(0, Values.WallThickness); }
  long double OuterDiameter() override { return Read(1, Values.OuterDiameter); }
  long double InnerDiameter() override { return Read(2, Values.InnerDiameter); }
  long double OverallHeight() override { return Read(3, Values.OverallHeight); }
  double Shape() override { return Values.Shape; }
  double Fullness() override { return Values.Fullness; }

private:
  template <class T>
  T Read(int index, T value) {
    if (index == FailAt)
      throw EConvertError("'' is not a valid floating point value");
    return value;
  }
};

TEST(CavityProfile, FailedReadKeepsLaterFields) {
  const TCavityProfile before{1, 2, 3, 4, 5, 6, 5};
  const struct {
    int FailAt;
    int FieldsUpdated; // in the profile's field order
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.FailAt);
    TScriptedSource source;
    source.Values.OuterDiameter = 700; // so that a new OuterRadius shows
    source.FailAt = c.FailAt;
    TCavityProfile p = before;
    EXPECT_THROW(StoreProfile(source, p), EConvertError);
    EXPECT_EQ(p.OuterRadius, c.FieldsUpdated >= 1 ? 347.5 : before.OuterRadius);
    EXPECT_EQ(p.InnerRadius, c.FieldsUpdated >= 2 ? 82.5 : before.InnerRadius);
    EXPECT_EQ(p.Height, before.Height);
    EXPECT_EQ(p.OuterCornerWidth, before.OuterCornerWidth);
    EXPECT_EQ(p.OuterCornerHeight, before.OuterCornerHeight);
  }
}

TEST(CavityProfile, FloatingPointFaultsRaise) {
  TTankDimensions d = DefaultDimensions();
  d.OuterDiameter = 1e400L; // fits the text conversion, not a stored radius
  TCavityProfile p{1, 2, 3, 4, 5, 6, 5};
  try {
    TScriptedSource source;
    source.Values = d;
    StoreProfile(source, p);
    FAIL() << "no overflow";
  } catch (const EOverflow& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
  EXPECT_EQ(p.OuterRadius, 1) << "the overflowing field is not stored";

  EXPECT_THROW(RoundedWallThickness(-1e400L), EOverflow);
  EXPECT_EQ(RoundedWallThickness(1e-400L), 0) << "underflow passes silently";
}

} // namespace
} // namespace torotare
