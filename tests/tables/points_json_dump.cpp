// Writes a level sender's points in JSON (point_formats_json) and, after a
// line "---", the same points as CSV, for check_points_json.py to compare
// with Python's own JSON reader. Arguments: count, length unit, volume unit,
// json | node-red.
#include "tables/point_formats.h"
#include "tables/point_formats.h"
#include "model/tank.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
  using namespace torotare;
  if (argc != 5)
    return 2;
  const TUnits units{*ParseLengthUnit(argv[2]), *ParseVolumeUnit(argv[3])};
  const TSenderTable table = OptimalSenderTable(ProfileOf(DefaultTank()), std::atoi(argv[1]), units);
  try {
    const std::string json =
        std::string_view(argv[4]) == "node-red" ? tables::NodeRedFlow(table) : tables::PointsJson(table, DefaultTank());
    std::fputs(json.c_str(), stdout);
  } catch (const tables::EDeviceLimit& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::fputs("---\n", stdout);
  std::fputs(tables::PointsCsv(table, ".").c_str(), stdout);
  return 0;
}
