#include "model/errors.h"
#include "model/number_text.h"
#include "model/tank.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace torotare {
namespace {

TEST(Tank, ReadOnceGivesTheWindowsProfileBitForBit) {
  TTankInputs texts = DefaultTankInputs(",");
  texts.OuterDiameter = "641,1";
  texts.WallThickness = "0,018";
  texts.ShapePosition = 41;
  const TTank tank = ReadTank(texts, ",");
  EXPECT_EQ(tank.Dimensions.OuterDiameter, StrToFloat("641,1", ","));
  EXPECT_EQ(tank.ShapePosition, 41);
  EXPECT_EQ(ProfileOf(tank), ProfileFromInputs(texts, ","));
  EXPECT_EQ(ProfileOf(DefaultTank()), MakeCavityProfile(testing::DefaultDimensions()));
}

// The window's one reading: the tank that ReadTank gives, and the profile
// stored as it goes, so that a text that is not a number leaves the fields
// after it as they were.
TEST(Tank, StoringWhileReadingGivesTheTankAndKeepsLaterFields) {
  TTankInputs texts = DefaultTankInputs(",");
  texts.OuterDiameter = "641,1";
  texts.WallThickness = "0,018";
  texts.FullnessPosition = 53;
  TCavityProfile profile;
  const TTank stored = StoreTankProfile(texts, ",", SliderMaximum, profile);
  const TTank read = ReadTank(texts, ",");
  EXPECT_EQ(stored.Dimensions.OuterDiameter, read.Dimensions.OuterDiameter);
  EXPECT_EQ(stored.Dimensions.InnerDiameter, read.Dimensions.InnerDiameter);
  EXPECT_EQ(stored.Dimensions.OverallHeight, read.Dimensions.OverallHeight);
  EXPECT_EQ(stored.Dimensions.WallThickness, read.Dimensions.WallThickness);
  EXPECT_EQ(stored.Dimensions.Shape, read.Dimensions.Shape);
  EXPECT_EQ(stored.Dimensions.Fullness, read.Dimensions.Fullness);
  EXPECT_EQ(stored.ShapePosition, read.ShapePosition);
  EXPECT_EQ(stored.FullnessPosition, read.FullnessPosition);
  EXPECT_EQ(profile, ProfileFromInputs(texts, ","));

  const TCavityProfile before = profile;
  texts.OuterDiameter = "700";
  texts.OverallHeight = "";
  try {
    (void)StoreTankProfile(texts, ",", SliderMaximum, profile);
    ADD_FAILURE() << "no failure";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.GetMessage(), "'' is not a valid floating point value");
    EXPECT_EQ(BlamedField(e), TTankField::OverallHeight);
  }
  TTankInputs readable = texts;
  readable.OverallHeight = "202";
  EXPECT_EQ(profile.OuterRadius, ProfileFromInputs(readable, ",").OuterRadius) << "stored before the height";
  EXPECT_NE(profile.OuterRadius, before.OuterRadius);
  EXPECT_EQ(profile.Height, before.Height);
  EXPECT_EQ(profile.OuterCornerWidth, before.OuterCornerWidth);
}

// Each input that can break the reading or the profile is named by the
// failure itself, whose type and message stay those the window reports.
TEST(Tank, AFailureNamesItsField) {
  const std::string huge = "1E4000"; // beyond a double, within long double
  const struct {
    const char* Name;
    std::string TTankInputs::*Text;
    std::string Value;
    TTankField Field;
    bool Conversion;
  } cases[] = {
      {"wall text", &TTankInputs::WallThickness, "2.5x", TTankField::WallThickness, true},
      {"outer text", &TTankInputs::OuterDiameter, "", TTankField::OuterDiameter, true},
      {"inner text", &TTankInputs::InnerDiameter, "1,6", TTankField::InnerDiameter, true},
      {"height text", &TTankInputs::OverallHeight, "two", TTankField::OverallHeight, true},
      {"wall beyond a double", &TTankInputs::WallThickness, huge, TTankField::WallThickness, false},
      {"outer radius beyond a double", &TTankInputs::OuterDiameter, huge, TTankField::OuterDiameter, false},
      {"inner radius beyond a double", &TTankInputs::InnerDiameter, huge, TTankField::InnerDiameter, false},
      {"height beyond a double", &TTankInputs::OverallHeight, huge, TTankField::OverallHeight, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTankInputs texts = DefaultTankInputs(".");
    texts.*c.Text = c.Value;
    try {
      (void)ProfileOf(ReadTank(texts, "."));
      ADD_FAILURE() << "no failure";
    } catch (const EConvertError& e) {
      EXPECT_TRUE(c.Conversion);
      EXPECT_EQ(e.GetMessage(), "'" + c.Value + "' is not a valid floating point value");
      EXPECT_EQ(BlamedField(e), c.Field);
    } catch (const EOverflow& e) {
      EXPECT_FALSE(c.Conversion);
      EXPECT_EQ(e.GetMessage(), "Floating point overflow");
      EXPECT_EQ(BlamedField(e), c.Field);
    }
  }
}

// A width that overflows only once the two radii are set against each other.
TEST(Tank, AWidthOutOfRangeBlamesTheInnerDiameter) {
  const TTank tank = MakeTank(3e308L, -3e308L, 202, 2.5L, 77, 80);
  try {
    (void)ProfileOf(tank);
    ADD_FAILURE() << "no failure";
  } catch (const EOverflow& e) {
    EXPECT_EQ(BlamedField(e), TTankField::InnerDiameter);
  }
  EXPECT_EQ(BlamedField(EOverflow()), std::nullopt);
}

} // namespace
} // namespace torotare
