#include "tables/point_formats.h"
#include "model/single_precision.h"
#include "model/tank.h"
#include "tests/model/level_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace torotare::tables {
namespace {

TSenderTable DefaultNine() { return OptimalSenderTable(ProfileOf(DefaultTank()), 9); }

std::vector<std::string> Lines(const std::string& text, const std::string& end = "\n") {
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t at = text.find(end, from);
    lines.push_back(text.substr(from, at - from));
    from = at == std::string::npos ? text.size() : at + end.size();
  }
  return lines;
}

// A table made by hand, for the limits: percentages for a reader of whole
// percentages, levels and volumes for the others.
TSenderTable Synthetic(std::vector<std::pair<double, double>> points, TPointReader reader = TPointReader::Decimals) {
  TSenderTable table;
  table.Request.Reader = reader;
  for (auto [level, volume] : points) {
    TSenderPoint point;
    point.Level = point.LevelMm = point.LevelPercent = level;
    point.Volume = point.VolumePercent = volume;
    table.Points.push_back(point);
  }
  return table;
}

// The largest gap between the independent volume and a device's volumes,
// at every 0.01 mm of the default tank and at the points' own levels.
template <class TDevice>
double DeviceError(const TSenderTable& table, TDevice&& device) {
  static const testing::TReferenceCurve curve = testing::ReferenceCurve(ProfileOf(DefaultTank()), 19700);
  const testing::TReferenceTank tank(table.Profile);
  double worst = 0;
  for (std::size_t k = 0; k < curve.Levels.size(); ++k)
    worst = std::max(worst, std::fabs(device(curve.Levels[k]) - curve.Volumes[k]));
  for (const TSenderPoint& point : table.Points)
    if (point.LevelMm <= table.Profile.Height)
      worst = std::max(worst, std::fabs(device(point.LevelMm) - tank.Volume(point.LevelMm)));
  return worst;
}

// Victron's reader, as dbus-ble-sensors' src/tank.c has it: the shape parsed
// with "%u:%u" into floats s/100.0 and l/100.0 between 0:0 and 1:1; the
// sensor's reading (in cm) as a share of its empty…full range, clamped to
// 0 … 1; the first shape point at or above it and the one before,
// interpolated; that share of the capacity (m³), all in float.
class TVictronReader {
public:
  TVictronReader(const std::string& shape, double heightMm, double totalMm3)
      : Full(static_cast<float>(heightMm / 10)), Capacity(static_cast<float>(totalMm3 / 1e9)) {
    Map.push_back({0, 0});
    std::istringstream in(shape);
    for (std::string pair; std::getline(in, pair, ',');) {
      unsigned s = 0, l = 0;
      EXPECT_EQ(std::sscanf(pair.c_str(), "%u:%u", &s, &l), 2) << pair;
      EXPECT_TRUE(s >= 1 && s <= 99 && l >= 1 && l <= 99) << pair;
      EXPECT_TRUE(s > Map.back().first * 100 + 0.5f && l > Map.back().second * 100 + 0.5f) << pair;
      Map.push_back({static_cast<float>(s / 100.0), static_cast<float>(l / 100.0)});
    }
    Map.push_back({1, 1});
  }

  std::size_t Size() const { return Map.size(); }

  double VolumeMm3(double levelMm) const {
    const float height = static_cast<float>(levelMm / 10), empty = 0;
    float level = (height - empty) / (Full - empty);
    level = std::clamp(level, 0.0f, 1.0f);
    for (std::size_t i = 1; i < Map.size(); ++i)
      if (Map[i].first >= level) {
        const float s0 = Map[i - 1].first, s1 = Map[i].first, l0 = Map[i - 1].second, l1 = Map[i].second;
        level = l0 + (level - s0) / (s1 - s0) * (l1 - l0);
        break;
      }
    const float remain = level * Capacity;
    return remain * 1e9;
  }

private:
  float Full, Capacity;
  std::vector<std::pair<float, float>> Map;
};

// ESPHome's calibrate_linear with method exact, as its sensor/__init__.py
// (map_linear) and filter.cpp (CalibrateLinearFilter::new_value) have it:
// each segment's slope and offset from the printed datapoints in double
// precision, kept with the segment's end as floats; value·slope + offset in
// float for the first segment whose end lies above the value, the last one
// extended.
class TEspHomeReader {
public:
  explicit TEspHomeReader(const std::string& yaml) {
    std::vector<double> x, y;
    std::istringstream in(yaml);
    for (std::string line; std::getline(in, line);) {
      double from = 0, to = 0;
      if (std::sscanf(line.c_str(), "        - %lf -> %lf", &from, &to) == 2) {
        x.push_back(from);
        y.push_back(to);
      }
    }
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
      const double slope = (y[i + 1] - y[i]) / (x[i + 1] - x[i]);
      const double bias = y[i] - slope * x[i];
      Functions.push_back({static_cast<float>(slope), static_cast<float>(bias),
                           i + 2 == x.size() ? NAN : static_cast<float>(x[i + 1])});
    }
  }

  float Value(float value) const {
    for (const auto& f : Functions)
      if (!std::isfinite(f[2]) || value < f[2])
        return (value * f[0]) + f[1];
    return NAN;
  }

private:
  std::vector<std::array<float, 3>> Functions;
};

TEST(PointFormats, Names) {
  EXPECT_EQ(ParsePointFormat("csv"), TPointFormat::Csv);
  EXPECT_EQ(ParsePointFormat("victron"), TPointFormat::Victron);
  EXPECT_EQ(ParsePointFormat("esphome"), TPointFormat::EspHome);
  EXPECT_EQ(ParsePointFormat("node-red"), TPointFormat::NodeRed);
  EXPECT_EQ(ParsePointFormat("json"), TPointFormat::Json);
  for (const char* bad : {"", "CSV", "nodered", "yaml"})
    EXPECT_FALSE(ParsePointFormat(bad)) << bad;
}

TEST(PointFormats, CsvInBothNotations) {
  const TSenderTable table = DefaultNine();
  const std::vector<std::string> comma = Lines(PointsCsv(table, ","), "\r\n");
  ASSERT_EQ(comma.size(), 10u);
  EXPECT_EQ(comma[0], "№;Уровень, %;Объём, %;мм;Литры");
  EXPECT_EQ(comma[9], "9;100;100;197;44,522");
  const std::vector<std::string> point = Lines(PointsCsv(table, "."), "\r\n");
  EXPECT_EQ(point[0], "№,\"Уровень, %\",\"Объём, %\",мм,Литры");
  EXPECT_EQ(point[9], "9,100,100,197,44.522");
  const TSenderTable inches = OptimalSenderTable(ProfileOf(DefaultTank()), 3, {TLengthUnit::Inch, TVolumeUnit::UsGallon});
  EXPECT_EQ(Lines(PointsCsv(inches, "."), "\r\n")[0], "№,\"Уровень, %\",\"Объём, %\",дюймы,Галлоны США");
}

// Victron's string, read as the device reads it, strays from the
// independent volume by the error its table states: 0.084 l for the default
// tank's 9 points (goal 0.090 l), where the string of the points for a plain
// table was 0.292 l off. Every count up to the limit is taken.
TEST(PointFormats, VictronShapeAsTheDeviceReadsIt) {
  const TCavityProfile profile = ProfileOf(DefaultTank());
  const TSenderTable nine = DefaultNine();
  const std::string shape = VictronShape(nine);
  ASSERT_EQ(shape.back(), '\n');
  const TSenderTable victron = SenderTable(profile, {9, {}, TPointReader::WholePercent});
  EXPECT_EQ(shape, VictronShape(victron));
  const TVictronReader reader(shape.substr(0, shape.size() - 1), profile.Height, victron.TotalMm3);
  EXPECT_EQ(reader.Size(), 9u);
  const double measured = DeviceError(victron, [&](double z) { return reader.VolumeMm3(z); });
  EXPECT_NEAR(measured, victron.WorstErrorMm3, 2e-4 * measured + 10);
  EXPECT_LE(measured, 0.090e6);
  // The string that the points for a plain table gave before (the issue's).
  const TVictronReader before("2:1,6:3,12:8,18:14,82:86,90:94,96:99", profile.Height, victron.TotalMm3);
  EXPECT_NEAR(DeviceError(victron, [&](double z) { return before.VolumeMm3(z); }), 0.292e6, 0.0005e6);

  for (int count = 2; count <= VictronMaxPoints; ++count) {
    SCOPED_TRACE(count);
    const std::string text = VictronShape(OptimalSenderTable(profile, count));
    EXPECT_EQ(TVictronReader(text.substr(0, text.size() - 1), profile.Height, victron.TotalMm3).Size(),
              static_cast<std::size_t>(count));
  }
  try {
    VictronShape(OptimalSenderTable(ProfileOf(DefaultTank()), VictronMaxPoints + 1));
    FAIL() << "twelve points taken";
  } catch (const EDeviceLimit& e) {
    EXPECT_NE(std::string(e.what()).find("at most 11 points"), std::string::npos) << e.what();
  }
  // Percentages that repeat, or reach 0 or 100, cannot be told apart by the device.
  for (const auto& points : {std::vector<std::pair<double, double>>{{0, 0}, {10, 10}, {10, 20}, {100, 100}},
                             std::vector<std::pair<double, double>>{{0, 0}, {0, 5}, {100, 100}},
                             std::vector<std::pair<double, double>>{{0, 0}, {50, 100}, {100, 100}}})
    EXPECT_THROW(VictronShape(Synthetic(points, TPointReader::WholePercent)), EDeviceLimit);
}

TEST(PointFormats, EspHomeExactDatapoints) {
  const TSenderTable table = DefaultNine();
  const std::vector<std::string> lines = Lines(EspHomeFilter(table));
  ASSERT_EQ(lines.size(), 5 + table.Points.size());
  EXPECT_EQ(lines[0], "filters:");
  EXPECT_EQ(lines[1], "  - calibrate_linear:");
  EXPECT_EQ(lines[2], "      method: exact");
  EXPECT_EQ(lines[3], "      datapoints:");
  EXPECT_EQ(lines[4], "        # level (mm) -> volume (l)");
  for (std::size_t i = 0; i < table.Points.size(); ++i) {
    double level = -1, volume = -1;
    ASSERT_EQ(std::sscanf(lines[5 + i].c_str(), "        - %lf -> %lf", &level, &volume), 2) << lines[5 + i];
    EXPECT_EQ(level, table.Points[i].Level);
    EXPECT_EQ(volume, table.Points[i].Volume);
  }
  EXPECT_EQ(lines.back(), "        - 197 -> 44.522");
  // Single precision far beyond the points' error: refused, naming it.
  try {
    EspHomeFilter(Synthetic({{0, 0}, {1234567.89, 5}}));
    FAIL() << "a level single precision cannot hold was taken";
  } catch (const EDeviceLimit& e) {
    EXPECT_NE(std::string(e.what()).find("single precision"), std::string::npos) << e.what();
  }
}

// ESPHome's filter, read as the firmware reads it (in m³, where the points
// once printed 0.045 for 0.044522), strays from the independent volume by
// the error its single-precision table states, within the arithmetic's bound.
TEST(PointFormats, EspHomeAsTheFirmwareReadsIt) {
  const TCavityProfile profile = ProfileOf(DefaultTank());
  for (TUnits units : {TUnits{}, TUnits{TLengthUnit::Millimetre, TVolumeUnit::CubicMetre},
                       TUnits{TLengthUnit::Inch, TVolumeUnit::UsGallon}}) {
    const TSenderTable table = SenderTable(profile, {9, units, TPointReader::SinglePrecision});
    const TEspHomeReader reader(EspHomeFilter(table));
    const double mm = static_cast<double>(LengthToMm(1, units.Length));
    const double mm3 = static_cast<double>(VolumeToMm3(1, units.Volume));
    const double measured = DeviceError(table, [&](double z) { return reader.Value(static_cast<float>(z / mm)) * mm3; });
    const double bound = SinglePrecisionCostMm3(table);
    EXPECT_LE(measured, table.WorstErrorMm3 + 1);
    EXPECT_GE(measured, table.WorstErrorMm3 - 2 * bound - 2e-4 * measured - 10);
    EXPECT_LE(table.WorstErrorMm3, 0.055e6);
  }
}

// A tank of 17,871 l (the issue's, once refused): single precision costs a
// few millilitres there, far below the points' error of litres.
TEST(PointFormats, EspHomeTakesLargeTanks) {
  const TTank tank = MakeTank(3000, 500, 3000, 8, 77, 80);
  const TSenderTable table = OptimalSenderTable(ProfileOf(tank), 9);
  EXPECT_NO_THROW(EspHomeFilter(table));
  EXPECT_LT(SinglePrecisionCostMm3(table), 10e3);
  EXPECT_GT(table.WorstErrorMm3, 1e6);
}

} // namespace
} // namespace torotare::tables
