#include "tables/point_formats.h"
#include "model/tank.h"

#include <gtest/gtest.h>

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

// A table made by hand, for the limits.
TSenderTable Synthetic(std::vector<std::pair<double, double>> points) {
  TSenderTable table;
  for (auto [level, volume] : points) {
    TSenderPoint point;
    point.Level = point.LevelMm = level;
    point.Volume = volume;
    table.Points.push_back(point);
  }
  return table;
}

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

// Victron reads "level:volume" pairs of whole percentages between the implied
// 0 % and 100 %: read back, they are the table's shares, rounded.
TEST(PointFormats, VictronShape) {
  const TSenderTable table = DefaultNine();
  const std::string shape = VictronShape(table);
  ASSERT_EQ(shape.back(), '\n');
  std::istringstream in(shape);
  std::size_t i = 1;
  for (std::string pair; std::getline(in, pair, ',');) {
    ASSERT_LT(i + 1, table.Points.size());
    unsigned level = 0, volume = 0;
    ASSERT_EQ(std::sscanf(pair.c_str(), "%u:%u", &level, &volume), 2) << pair;
    EXPECT_NEAR(level, table.Points[i].LevelMm / 197 * 100, 0.5) << pair;
    EXPECT_NEAR(volume, table.Points[i].Volume / 44.522 * 100, 0.5) << pair;
    ++i;
  }
  EXPECT_EQ(i, table.Points.size() - 1);

  EXPECT_NO_THROW(VictronShape(OptimalSenderTable(ProfileOf(DefaultTank()), VictronMaxPoints)));
  try {
    VictronShape(OptimalSenderTable(ProfileOf(DefaultTank()), VictronMaxPoints + 1));
    FAIL() << "twelve points taken";
  } catch (const EDeviceLimit& e) {
    EXPECT_NE(std::string(e.what()).find("at most 11 points"), std::string::npos) << e.what();
  }
  // Points that round to one whole percentage, or to 0 %: the device cannot tell them apart.
  for (const auto& points : {std::vector<std::pair<double, double>>{{0, 0}, {10.1, 10.1}, {10.3, 20}, {100, 100}},
                             std::vector<std::pair<double, double>>{{0, 0}, {0.2, 5}, {100, 100}},
                             std::vector<std::pair<double, double>>{{0, 0}, {50, 99.6}, {100, 100}}})
    EXPECT_THROW(VictronShape(Synthetic(points)), EDeviceLimit);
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
  // Nine significant digits do not survive single precision.
  try {
    EspHomeFilter(Synthetic({{0, 0}, {1234567.89, 5}}));
    FAIL() << "a level single precision cannot hold was taken";
  } catch (const EDeviceLimit& e) {
    EXPECT_NE(std::string(e.what()).find("single precision"), std::string::npos) << e.what();
  }
}

} // namespace
} // namespace torotare::tables
