#include "model/fill_level.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "model/units.h"
#include "model/volume.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace torotare {
namespace {

using testing::ProfileWith;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Figures from the definitions: 1 in = 25.4 mm, 1 US gal = 231 in³ =
// 3.785411784 l, 1 imp gal = 4.54609 l, each exact.
TEST(Units, ConversionFactors) {
  EXPECT_EQ(LengthToMm(1, TLengthUnit::Inch), 25.4L);
  EXPECT_EQ(LengthToMm(1, TLengthUnit::Centimetre), 10);
  EXPECT_EQ(LengthToMm(1, TLengthUnit::Millimetre), 1);
  EXPECT_EQ(VolumeToMm3(1, TVolumeUnit::UsGallon), 3785411.784L);
  EXPECT_DOUBLE_EQ(static_cast<double>(VolumeToMm3(1, TVolumeUnit::UsGallon)), 231 * 25.4 * 25.4 * 25.4);
  EXPECT_EQ(VolumeToMm3(1, TVolumeUnit::ImperialGallon), 4546090);
  EXPECT_EQ(VolumeToMm3(1, TVolumeUnit::CubicMetre), 1e9L);
  EXPECT_EQ(VolumeToMm3(1, TVolumeUnit::Litre), 1e6L);
  // Back and forth, a double survives to its last bit.
  for (double x : {0.1, 1.0 / 3, 197.0, 44.522e6, 123456.789}) {
    for (TLengthUnit unit : {TLengthUnit::Millimetre, TLengthUnit::Centimetre, TLengthUnit::Inch})
      EXPECT_EQ(static_cast<double>(MmToLength(LengthToMm(x, unit), unit)), x);
    for (TVolumeUnit unit : {TVolumeUnit::Litre, TVolumeUnit::CubicMetre, TVolumeUnit::UsGallon,
                             TVolumeUnit::ImperialGallon})
      EXPECT_EQ(static_cast<double>(Mm3ToVolume(VolumeToMm3(x, unit), unit)), x);
  }
}

TEST(Units, NamesRoundTrip) {
  for (std::string_view name : {"mm", "cm", "in"})
    EXPECT_EQ(UnitName(*ParseLengthUnit(name)), name);
  for (std::string_view name : {"l", "m3", "usgal", "impgal"})
    EXPECT_EQ(UnitName(*ParseVolumeUnit(name)), name);
  for (std::string_view bad : {"", "MM", "inch", "m", "gal", "l "}) {
    EXPECT_FALSE(ParseLengthUnit(bad)) << bad;
    EXPECT_FALSE(ParseVolumeUnit(bad)) << bad;
  }
}

// With mm and litres the rounding rules are the tare table's, bit for bit, on
// every kind of value: small, large, negative, halves.
TEST(Units, MillimetresAndLitresRoundAsTheTareTable) {
  std::mt19937_64 random(24);
  std::vector<double> values = {0, 0.5, 499.999, 500, 1500, -500, -1500.5, 44521738.73, 1e15, -1e15, 0.005, 0.015};
  std::uniform_real_distribution<double> exponent(-3, 15), unit(-1, 1);
  for (int i = 0; i < 100000; ++i)
    values.push_back(unit(random) * std::pow(10.0, exponent(random)));
  for (double v : values) {
    SCOPED_TRACE(v);
    const std::int64_t thousandths = VolumeThousandthsOf(v, TVolumeUnit::Litre);
    ASSERT_EQ(thousandths, MillilitresOf(v));
    ASSERT_TRUE(SameBits(VolumeOfThousandths(thousandths), LitresOf(MillilitresOf(v))));
    ASSERT_TRUE(SameBits(RoundedLevel(v / 1000, TLengthUnit::Millimetre), RoundToHundredth(v / 1000)));
  }
  EXPECT_THROW(VolumeThousandthsOf(1e25, TVolumeUnit::Litre), EInvalidOp);
  EXPECT_THROW(VolumeThousandthsOf(NAN, TVolumeUnit::UsGallon), EInvalidOp);
}

// Other numbers of decimals by the same rules: with the tables' own three
// and two, the tables' rounding bit for bit in every unit; with more, finer.
TEST(Units, OtherDecimalsRoundAsTheTables) {
  std::mt19937_64 random(33);
  std::uniform_real_distribution<double> exponent(-3, 12), unit(-1, 1);
  for (int i = 0; i < 20000; ++i) {
    const double v = unit(random) * std::pow(10.0, exponent(random));
    SCOPED_TRACE(v);
    for (TVolumeUnit volume : {TVolumeUnit::Litre, TVolumeUnit::CubicMetre, TVolumeUnit::UsGallon,
                               TVolumeUnit::ImperialGallon}) {
      ASSERT_EQ(VolumeCountOf(v, volume, 3), VolumeThousandthsOf(v, volume));
      ASSERT_TRUE(SameBits(VolumeOfCount(VolumeCountOf(v, volume, 3), 3),
                           VolumeOfThousandths(VolumeThousandthsOf(v, volume))));
    }
    for (TLengthUnit length : {TLengthUnit::Millimetre, TLengthUnit::Centimetre, TLengthUnit::Inch})
      ASSERT_TRUE(SameBits(RoundedLevelTo(v / 1000, length, 2), RoundedLevel(v / 1000, length)));
  }
  // 44.5217387 l to six decimals of a cubic metre, 197.004 mm to three of an inch.
  EXPECT_EQ(VolumeOfCount(VolumeCountOf(44521738.7, TVolumeUnit::CubicMetre, 6), 6), 0.044522);
  EXPECT_EQ(RoundedLevelTo(197.004, TLengthUnit::Inch, 3), 7.756);
  EXPECT_EQ(RoundedLevelTo(197.004, TLengthUnit::Millimetre, 0), 197);
}

// The tare table rebuilt from the unit pieces, in mm, litres and a 5 mm step,
// gives the tare table's rows bit for bit.
TEST(Units, TareTableRebuiltFromTheUnitPieces) {
  for (const TCavityProfile& profile :
       {ProfileWith(77, 80), ProfileWith(150, 80), ProfileWith(0, 30), ProfileWith(77, 80, 202.37L)}) {
    for (int stepMm : {1, 5, 7}) {
      SCOPED_TRACE(stepMm);
      TTareTable table(profile, stepMm);
      const TLevelStep step = MakeLevelStep(stepMm, TLengthUnit::Millimetre);
      for (std::int64_t k = 0; !table.Done(); ++k) {
        const TTareRow row = table.Next();
        const double level = std::min(StepLevelMm(k, step), profile.Height);
        ASSERT_TRUE(SameBits(level, row.LevelMm));
        const std::int64_t thousandths = VolumeThousandthsOf(VolumeAtLevel(profile, level), TVolumeUnit::Litre);
        ASSERT_EQ(thousandths, row.Millilitres);
        ASSERT_TRUE(SameBits(VolumeOfThousandths(thousandths), row.Litres));
      }
    }
  }
}

TEST(Units, LevelSteps) {
  const struct {
    long double Value;
    TLengthUnit Unit;
    std::int64_t Quanta;
    double ThirdLevelMm; // three steps, by hand
  } good[] = {{5, TLengthUnit::Millimetre, 5, 15},  {0.5, TLengthUnit::Centimetre, 5, 15},
              {0.5, TLengthUnit::Inch, 50, 38.1},   {0.25, TLengthUnit::Inch, 25, 19.05},
              {0.07L, TLengthUnit::Inch, 7, 5.334}, {1, TLengthUnit::Inch, 100, 76.2}};
  for (const auto& c : good) {
    SCOPED_TRACE(static_cast<double>(c.Value));
    const TLevelStep step = MakeLevelStep(c.Value, c.Unit);
    EXPECT_EQ(step.Quanta, c.Quanta);
    EXPECT_DOUBLE_EQ(StepLevelMm(3, step), c.ThirdLevelMm);
    EXPECT_DOUBLE_EQ(RoundedLevel(StepLevelMm(3, step), c.Unit), static_cast<double>(3 * c.Value));
  }
  // A thousand half-inch steps land on 500 in exactly, with nothing accumulated.
  EXPECT_EQ(StepLevelMm(1000, MakeLevelStep(0.5, TLengthUnit::Inch)), 12700.0);
  EXPECT_EQ(RoundedLevel(StepLevelMm(1000, MakeLevelStep(0.5, TLengthUnit::Inch)), TLengthUnit::Inch), 500.0);

  const struct {
    long double Value;
    TLengthUnit Unit;
  } bad[] = {{0.5L, TLengthUnit::Millimetre}, {0, TLengthUnit::Millimetre}, {-5, TLengthUnit::Millimetre},
             {0.25L, TLengthUnit::Centimetre}, {0.005L, TLengthUnit::Inch}, {NAN, TLengthUnit::Inch},
             {INFINITY, TLengthUnit::Millimetre}};
  for (const auto& c : bad)
    EXPECT_THROW(MakeLevelStep(c.Value, c.Unit), EStepNotAllowed) << static_cast<double>(c.Value);
}

// A tank typed in inches is the millimetre tank converted: the same cavity to
// the last bits, and at every quarter inch of level the same volumes in US
// gallons, to the thousandth shown.
TEST(Units, TankTypedInInchesAndGallons) {
  const TTank inches = MakeTank(LengthToMm(24, TLengthUnit::Inch), LengthToMm(6.3L, TLengthUnit::Inch),
                                LengthToMm(8, TLengthUnit::Inch), LengthToMm(0.1L, TLengthUnit::Inch), 77, 80);
  const TTank millimetres = MakeTank(609.6L, 160.02L, 203.2L, 2.54L, 77, 80);
  const TCavityProfile a = ProfileOf(inches), b = ProfileOf(millimetres);
  for (auto field : {&TCavityProfile::OuterRadius, &TCavityProfile::InnerRadius, &TCavityProfile::Height,
                     &TCavityProfile::OuterCornerWidth, &TCavityProfile::OuterCornerHeight})
    EXPECT_NEAR(a.*field, b.*field, 1e-12 * std::fabs(b.*field));

  const TLevelStep quarter = MakeLevelStep(0.25, TLengthUnit::Inch);
  for (std::int64_t k = 0; StepLevelMm(k, quarter) < a.Height; ++k) {
    const double level = StepLevelMm(k, quarter);
    SCOPED_TRACE(level);
    // The millimetre tank's litres, converted by hand: 1 US gal = 3.785411784 l.
    const double gallons = VolumeAtLevel(b, level) / 1e6 / 3.785411784;
    const std::int64_t shown = VolumeThousandthsOf(VolumeAtLevel(a, level), TVolumeUnit::UsGallon);
    EXPECT_NEAR(static_cast<double>(shown), gallons * 1000, 0.5 + 1e-6);
    EXPECT_EQ(RoundedLevel(level, TLengthUnit::Inch), 0.25 * static_cast<double>(k));
  }
}

} // namespace
} // namespace torotare
