#include "line/table_file.h"

#include "workbook/sheet.h"
#include "workbook/workbook_save.h"
#include "model/table_comparison.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "tests/model/cavity_reference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace torotare::line {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed at the end.
struct TFolder {
  fs::path Path = fs::temp_directory_path() / ("torotare-table-file-" + std::to_string(::getpid()));
  TFolder() { fs::create_directories(Path); }
  ~TFolder() { fs::remove_all(Path); }
  std::string File(const std::string& name) const { return (Path / name).string(); }
};

TExistingTable FromCsv(const std::string& text, const std::string& separator = ".") {
  std::istringstream in(text);
  return ReadExistingTableCsv(in, "old.csv", separator);
}

std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const ETableFileError& e) {
    return e.what();
  }
  return "";
}

TEST(ExistingTable, ReadsCsvByItsHeaderOrAsTheExportWritesIt) {
  // The grid's header (the row number ignored), decimal commas, ';' between.
  const TExistingTable grid = FromCsv("№;Литры;мм\n1;0;0\n2;0,379;5\n\n3;1,043;10\n", ",");
  ASSERT_EQ(grid.Points.size(), 3u);
  EXPECT_EQ(grid.Points[1].LevelMm, 5);
  EXPECT_EQ(grid.Points[1].Litres, 0.379);
  EXPECT_EQ(grid.LineNumbers, (std::vector<int>{2, 3, 5}));
  // English names in another order, with their units.
  const TExistingTable english = FromCsv("Level (mm),Volume (L)\n5,0.379\n10,1.043\n");
  EXPECT_EQ(english.Points[1].Litres, 1.043);
  // No header: the export's columns, litres then the level.
  const TExistingTable exported = FromCsv("0.379,5\n1.043,10\n");
  EXPECT_EQ(exported.Points[0].LevelMm, 5);
  EXPECT_EQ(exported.Points[0].Litres, 0.379);
}

TEST(ExistingTable, RefusesNamingTheFileLineAndColumn) {
  const struct {
    std::string Text, Error;
  } cases[] = {
      {"", "old.csv: the table is empty: it needs a reading and its litres on each row"},
      {"level,weight\n5,1\n", "old.csv:1: no column of litres in the header (litres, l, л, литры, літри, volume)"},
      {"level,litres\n5,1\n10,x\n", "old.csv:3: column 'litres': 'x' is not a number"},
      {"level,litres\n5,1\n10\n", "old.csv:3: column 'litres': missing"},
      {"мм,Литры\n-5,1\n", "old.csv:2: column 'мм': a level cannot be negative"},
      {"1,2,3,4\n", "old.csv:1: a table without a header has two columns (litres, level) or three (row, litres, "
                    "level), not 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ErrorOf([&] { FromCsv(c.Text); }), c.Error);
  }
}

// A sheet of the given rows, each cell a number or a text.
workbook::TSheet SheetOf(const std::vector<std::vector<workbook::TCell>>& rows) {
  workbook::TSheet sheet;
  sheet.Name = "Tare table";
  sheet.RowCount = static_cast<int>(rows.size());
  sheet.ColCount = 2;
  for (const auto& row : rows)
    for (const workbook::TCell& cell : row)
      sheet.Cells.push_back(cell);
  return sheet;
}

workbook::TCell Number(double value) { return {workbook::TCell::TKind::Number, value, {}}; }
workbook::TCell Text(const char* text) { return {workbook::TCell::TKind::Text, 0, text}; }

void Write(const workbook::TSheet& sheet, const std::string& file, bool xlsx) {
  workbook::SaveWorkbook(sheet, file, xlsx ? workbook::TFileFormat::Xlsx : workbook::TFileFormat::Xls);
}

// Workbooks written by the program's own writers: read back by libgsf's zip
// and GMarkup (.xlsx) and by libfreexl (.xls), whatever the file's name.
TEST(ExistingTable, ReadsWorkbooksOfBothFormats) {
  const TFolder folder;
  const workbook::TSheet sheet = SheetOf({{Text("мм"), Text("Литры")}, {Number(5), Number(0.379)}, {Number(10), Text("1,043")}});
  for (const bool xlsx : {true, false}) {
    SCOPED_TRACE(xlsx ? "xlsx" : "xls");
    const std::string file = folder.File(xlsx ? "old.xlsx" : "old.dat");
    Write(sheet, file, xlsx);
    const TExistingTable table = ReadExistingTable(file, ",");
    EXPECT_EQ(table.Format, xlsx ? TTableFormat::Xlsx : TTableFormat::Xls);
    ASSERT_EQ(table.Points.size(), 2u);
    EXPECT_EQ(table.Points[0].LevelMm, 5);
    EXPECT_EQ(table.Points[0].Litres, 0.379);
    EXPECT_EQ(table.Points[1].Litres, 1.043);
    EXPECT_EQ(table.LineNumbers, (std::vector<int>{2, 3}));

    const workbook::TSheet bad = SheetOf({{Text("level"), Text("litres")}, {Number(5), Number(0.379)}, {Number(10), Text("ten")}});
    const std::string badFile = folder.File(xlsx ? "bad.xlsx" : "bad.xls");
    Write(bad, badFile, xlsx);
    EXPECT_EQ(ErrorOf([&] { ReadExistingTable(badFile, "."); }),
              badFile + ":3: column 'litres': cell B3: 'ten' is not a number");
  }
  const std::string broken = folder.File("broken.xlsx");
  std::ofstream(broken) << "PK\x03\x04 not a zip";
  EXPECT_NE(ErrorOf([&] { ReadExistingTable(broken, "."); }).find(broken + ": not a workbook that can be read"),
            std::string::npos);
  EXPECT_EQ(ErrorOf([&] { ReadExistingTable(folder.Path.string(), "."); }), folder.Path.string() + ": a folder, not a file");
}

// A 3 mm wall's table (written as the program's own export) against the
// default 2.5 mm tank, no fit: each row's deviation is the difference of the
// two cavities, here by the independent integral of tests/model, to the
// table's millilitre; a 0.5 mm thicker wall holds 0.9 % less near the top,
// beyond 0.4 % of the reading, while the first rows, a few millilitres off,
// stay within the 20 ml floor.
TEST(ExistingTable, AThreeMillimetreWallTableAgainstTheDefaultTank) {
  const TFolder folder;
  std::vector<std::vector<workbook::TCell>> rows;
  for (TTareTable table(ProfileOf(MakeTank(600, 160, 202, 3, 77, 80))); !table.Done();) {
    const TTareRow row = table.Next();
    rows.push_back({Number(row.Litres), Number(row.LevelMm)});
  }
  const std::string file = folder.File("passport.xlsx");
  Write(SheetOf(rows), file, true);
  const TExistingTable old = ReadExistingTable(file, ".");
  ASSERT_EQ(old.Points.size(), rows.size());

  const TTableComparison comparison = CompareTable(LevelCurve(ProfileOf(DefaultTank())), old.Points);
  ASSERT_EQ(comparison.Rows.size(), old.Points.size());
  testing::TDrawing thin, thick;
  thick.Wall = 3;
  for (std::size_t i = 0; i < comparison.Rows.size(); ++i) {
    const TComparedRow& row = comparison.Rows[i];
    SCOPED_TRACE(row.LevelMm);
    const double expected = (testing::GaussVolume(thick, row.LevelMm) - testing::GaussVolume(thin, row.LevelMm)) * 1e-6;
    EXPECT_NEAR(row.DeviationLitres, expected, 0.0006); // the table's own rounding to the millilitre
    EXPECT_NEAR(row.PercentOfTotal, 100 * row.DeviationLitres / comparison.TankTotalLitres, 1e-12);
    EXPECT_EQ(row.Within, std::fabs(row.DeviationLitres) <= std::max(0.004 * row.TankLitres, 0.020));
  }
  EXPECT_TRUE(comparison.Rows[1].Within); // 5 mm
  EXPECT_FALSE(comparison.Passes);
  EXPECT_LT(comparison.Rows.back().PercentOfReading.value(), -0.5);
  EXPECT_EQ(comparison.LargestRow, comparison.Rows.size() - 1);
}

} // namespace
} // namespace torotare::line
