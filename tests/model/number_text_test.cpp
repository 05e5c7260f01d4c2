#include "model/errors.h"
#include "model/number_text.h"
#include "model/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace torotare {
namespace {

struct TReadCase {
  const char* Text;
  const char* Separator;
  long double Expected;
};

TEST(StrToFloat, ReadsTheLocaleGrammar) {
  const TReadCase cases[] = {
      {"600", ",", 600},       {"2,5", ",", 2.5L},       {"2.5", ".", 2.5L},
      {"  -3,25 ", ",", -3.25L}, {"+7", ".", 7},         {"5,", ",", 5},
      {",5", ",", 0.5L},       {"1e3", ".", 1000},       {"1,5E-2", ",", 0.015L},
      {"2e+2", ".", 200},      {"\t42\t", ".", 42},      {"0", ".", 0},
      {"1e-5000", ".", 0},     // underflow is not an error
      {"1٫5", "٫", 1.5L},      // a separator of more than one byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(StrToFloat(c.Text, c.Separator), c.Expected);
  }
}

TEST(StrToFloat, KeepsExtendedPrecision) {
  // 0.1 rounded to 64 significand bits differs from the double 0.1.
  EXPECT_EQ(StrToFloat("0.1", "."), 0.1L);
  EXPECT_NE(StrToFloat("0.1", "."), static_cast<long double>(0.1));
  // 1e400 fits in extended precision though not in a double.
  EXPECT_EQ(StrToFloat("1e400", "."), 1e400L);
}

TEST(StrToFloat, RefusesWhatIsNotANumber) {
  const std::string tenThousandDigits(10000, '9');
  const struct {
    std::string Text;
    const char* Separator;
  } cases[] = {
      {"", ","},        {"   ", ","},     {"-", ","},        {",", ","},       {"2,5", "."},
      {"2.5", ","},     {"1,2.5", ","},   {"1.000,5", ","},  {"1 000", ","},   {"1e", "."},
      {"1e+", "."},     {"e5", "."},      {"inf", "."},      {"nan", "."},     {"0x10", "."},
      {"1e5000", "."},  {"--1", "."},     {"1,,2", ","},     {"١٢", "."},      {"12abc", "."},
      {"6 00", "."},    {"1e99999999999999999999", "."},     {tenThousandDigits, "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.substr(0, 20));
    try {
      StrToFloat(c.Text, c.Separator);
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.GetMessage(), "'" + c.Text + "' is not a valid floating point value");
    }
  }
}

TEST(FormatGeneral, FifteenDigitsPlainOrExponent) {
  const struct {
    double Value;
    const char* Separator;
    const char* Expected;
  } cases[] = {
      {0, ",", "0"},
      {-0.0, ",", "0"},
      {0.379, ",", "0,379"},
      {1.87, ",", "1,87"},
      {44.522, ".", "44.522"},
      {197, ",", "197"},
      {-1, ",", "-1"},
      {2.5, "٫", "2٫5"},
      {0.1 + 0.2, ".", "0.3"},               // 0.30000000000000004 at 15 digits
      {123456789012345.0, ".", "123456789012345"},
      {999999999999999.0, ".", "999999999999999"},
      {1e15, ".", "1E15"},
      {999999999999999.9, ".", "1E15"},      // rounds up into exponent notation
      {1.5e20, ",", "1,5E20"},
      {0.0001, ".", "0.0001"},
      {0.00012345, ".", "0.00012345"},
      {0.00009, ".", "9E-5"},
      {-2.5e-7, ".", "-2.5E-7"},
      {1e-320, ".", "9.99988867182683E-321"}, // subnormal
      {1.7976931348623157e308, ".", "1.79769313486232E308"},
      {59.099999999999994, ".", "59.1"},
      {std::numeric_limits<double>::infinity(), ".", "INF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    EXPECT_EQ(FloatToStr(c.Value, c.Separator), c.Expected);
  }
}

TEST(FormatGeneral, ReadsBackToFifteenDigits) {
  for (double v : {0.379, 1234.5678, 3.141592653589793, 1e-4, 6.02214076e23, -7.25e-9}) {
    for (const char* sep : {".", ","}) {
      const long double back = StrToFloat(FloatToStr(v, sep), sep);
      EXPECT_NEAR(static_cast<double>(back), v, std::fabs(v) * 1e-14) << v;
    }
  }
}

TEST(IntToStr, PlainDecimal) {
  EXPECT_EQ(IntToStr(1), "1");
  EXPECT_EQ(IntToStr(1000000), "1000000");
  EXPECT_EQ(IntToStr(-42), "-42");
}

// A value typed in one unit, carried in mm or mm³ and shown in its unit
// again, is the value typed, not its binary neighbour (the inch wall
// echoed in JSON as 0.09842519699999999).
TEST(NumberText, TypedNumberUndoesTheConversions) {
  const struct {
    long double Typed;
    TLengthUnit Unit;
  } lengths[] = {{0.098425197L, TLengthUnit::Inch}, {23.62L, TLengthUnit::Inch}, {0.25L, TLengthUnit::Centimetre},
                 {202.1L, TLengthUnit::Millimetre}, {7.1L, TLengthUnit::Inch}};
  for (const auto& c : lengths) {
    const double shown = TypedNumber(MmToLength(static_cast<double>(LengthToMm(c.Typed, c.Unit)), c.Unit));
    EXPECT_EQ(shown, static_cast<double>(c.Typed)) << static_cast<double>(c.Typed);
  }
  EXPECT_EQ(TypedNumber(Mm3ToVolume(static_cast<double>(VolumeToMm3(11.761L, TVolumeUnit::UsGallon)),
                                    TVolumeUnit::UsGallon)),
            11.761);
  EXPECT_EQ(TypedNumber(0), 0);
  EXPECT_EQ(TypedNumber(-1.5L), -1.5);
  EXPECT_TRUE(std::isnan(TypedNumber(NAN)));
}

} // namespace
} // namespace torotare
