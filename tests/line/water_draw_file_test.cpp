#include "line/water_draw_file.h"

#include "model/tank.h"
#include "model/water.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace torotare::line {
namespace {

TWaterDrawFile Read(const std::string& text, const std::string& separator = ".") {
  std::istringstream in(text);
  return ReadWaterDrawFile(in, "draw.csv", separator);
}

// The error line a file gives, read and fitted to the default tank, or "".
std::string ErrorOf(const std::string& text, const std::string& separator = ".") {
  try {
    const TWaterDrawFile file = Read(text, separator);
    FitWaterDrawFile(ProfileOf(DefaultTank()), file);
  } catch (const EWaterDrawFileError& e) {
    return e.what();
  }
  return "";
}

TEST(WaterDrawFile, ReadsLitresOrWeighedWaterWithTheirLines) {
  const TWaterDrawFile litres = Read("\xEF\xBB\xBFlevel;litres\r\n0;0\r\n\r\n50;\"10,5\"\r\n;;\r\n100;22,6\r\n", ",");
  ASSERT_EQ(litres.Points.size(), 3u);
  EXPECT_FALSE(litres.Weighed);
  EXPECT_EQ(litres.LineNumbers, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(litres.Points[1].LevelMm, 50);
  EXPECT_EQ(litres.Points[1].Litres, 10.5);

  // Columns in any order; the litres are the model's conversion of the
  // balance's reading at each temperature (its own tests hold it to Tanaka's
  // density and the buoyancy correction).
  const TWaterDrawFile weighed = Read("Temperature,KG,Level\n20,10,50\n21.5,22.5,100\n");
  ASSERT_EQ(weighed.Points.size(), 2u);
  EXPECT_TRUE(weighed.Weighed);
  EXPECT_EQ(weighed.Points[0].LevelMm, 50);
  EXPECT_EQ(weighed.Points[0].Litres, LitresOfWaterWeighedInAir(10, 20));
  EXPECT_EQ(weighed.Points[1].Litres, LitresOfWaterWeighedInAir(22.5, 21.5));
  // 10 kg at 20 °C: 10·(1 − 1.2/8000) / (998.2067 − 1.2) m³ by hand, Tanaka's
  // density at 20 °C being 998.2067 kg/m³.
  EXPECT_NEAR(weighed.Points[0].Litres, 10.028518, 1e-6);
}

// What each step delivered, summed into the running totals, counting the
// deliveries (an empty tank's first reading is none); weighed increments
// summed as masses and turned into litres at each reading's temperature.
TEST(WaterDrawFile, SumsIncrements) {
  const TWaterDrawFile litres = Read("level,increment\n0,0\n20,5\n40,5.25\n60,5\n");
  EXPECT_TRUE(litres.Measurement.Increments);
  EXPECT_EQ(litres.VolumeColumn, "increment");
  ASSERT_EQ(litres.Points.size(), 4u);
  EXPECT_EQ(litres.Points[3].Litres, 15.25);
  EXPECT_EQ(litres.Measurement.Readings[3].Deliveries, 3);
  EXPECT_EQ(litres.Measurement.Readings[0].Deliveries, 0);

  const TWaterDrawFile weighed = Read("level,increment_kg,temperature\n20,5,20\n40,5,21\n");
  EXPECT_TRUE(weighed.Weighed);
  EXPECT_EQ(weighed.Points[1].Litres, LitresOfWaterWeighedInAir(10, 21));
  EXPECT_EQ(weighed.Points[1].TemperatureC, 21);
}

// One line per fault: the file, the line and the column, where there is one.
TEST(WaterDrawFile, RefusesWithOneLineNamingTheLineAndColumn) {
  const struct {
    std::string Text;
    std::string Error;
  } cases[] = {
      {"", "draw.csv: the file is empty: its first line names the columns (level, litres, kg, temperature, "
                "increment, increment_kg)"},
      {"litres\n1\n", "draw.csv:1: column 'level': missing from the header"},
      {"level\n1\n", "draw.csv:1: column 'litres': missing from the header (or kg with temperature, for weighed water; "
                     "increment or increment_kg for what each step delivered)"},
      {"level,litres,kg\n", "draw.csv:1: column 'kg': give one volume column: litres, kg with temperature, "
                              "increment, or increment_kg with temperature"},
      {"level,kg\n", "draw.csv:1: column 'temperature': missing from the header: weighed water needs its temperature "
                     "(°C) to become litres"},
      {"level,litres,temperature\n", "draw.csv:1: column 'temperature': only with kg or increment_kg: measured "
                                     "litres need no temperature (give the draw's temperature apart)"},
      {"level,litres,volume\n", "draw.csv:1: column 'volume': not a column of a water draw (level, litres, kg, "
                                "temperature, increment, increment_kg)"},
      {"level,increment\n10,1\n20,-0.5\n", "draw.csv:3: column 'increment': An increment cannot be negative"},
      // A step that delivered nothing leaves the running total where it was.
      {"level,increment\n0,0\n10,1\n20,0\n",
       "draw.csv:4: column 'increment': The volume does not increase from the previous point"},
      {"level,litres\n10,1\n20,2x\n", "draw.csv:3: column 'litres': '2x' is not a valid floating point value"},
      {"level,litres\n10,1\n20\n", "draw.csv:3: column 'litres': missing: the line has 1 field, the header names 2"},
      {"level,litres\n10,1,\"x\"\n", "draw.csv:2: field 3: the line has 3 fields, the header names 2"},
      {"level,litres\n10,\"1\n", "draw.csv:2: column 'litres': a quoted field has no closing quote"},
      {"level,kg,temperature\n10,1,20\n20,2,100.5\n",
       "draw.csv:3: column 'temperature': The water's temperature must be from 0 to 100 °C"},
      {"level,kg,temperature\n10,-1,20\n", "draw.csv:2: column 'kg': A mass cannot be negative"},
      // Faults the fit finds, traced back to their line.
      {"level,litres\n10,1\n\n250,40\n", "draw.csv:4: column 'level': The level lies above the top of the cavity"},
      {"level,litres\n-1,0\n", "draw.csv:2: column 'level': The level lies below the cavity's floor"},
      {"level,litres\n10,1\n20,3\n30,3\n", "draw.csv:4: column 'litres': The volume does not increase from the "
                                           "previous point"},
      {"level,kg,temperature\n10,1,20\n20,0.5,20\n", "draw.csv:3: column 'kg': The volume does not increase from "
                                                      "the previous point"},
      {"level,litres\n", "draw.csv: The water draw has no points"},
      {"level,litres\n0,0\n1,0.0004\n", "draw.csv: The water draw has no point that holds a millilitre or more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ErrorOf(c.Text), c.Error);
  }
}

// Volumes too large for the fit's sums, found by fuzzing: the file's line of
// the largest one, not an overflow that names nothing.
TEST(WaterDrawFile, VolumesTooLargeForTheFitNameTheirLine) {
  EXPECT_EQ(ErrorOf("level,litres\n0,0\n50,1e300\n100,1e308\n"),
            "draw.csv:4: column 'litres': Floating point overflow: the volumes are too large to fit");
}

// A laboratory's draw has tens of points; millions would take minutes of
// fitting and pages of certificate, so the file stops at its 10,001st.
TEST(WaterDrawFile, RefusesMoreThanTenThousandPoints) {
  std::string text = "level,litres\n";
  for (std::size_t i = 0; i <= MaxWaterDrawPoints; ++i)
    text += std::to_string(i) + ",0\n";
  EXPECT_EQ(ErrorOf(text), "draw.csv:10002: a water draw has at most 10000 points");
  text.resize(text.rfind("10000,"));
  EXPECT_EQ(Read(text).Points.size(), MaxWaterDrawPoints);
}

} // namespace
} // namespace torotare::line
