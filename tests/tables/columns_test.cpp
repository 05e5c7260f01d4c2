// The column model: a table of any columns prints, converts and rounds each
// value by its column's kind, in any units, and serves every writer.

#include "tables/columns.h"
#include "tables/model_tables.h"
#include "tables/table_sheet.h"
#include "tables/table_writer.h"

#include "model/lpg_density.h"
#include "model/tank.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace torotare::tables {
namespace {

// Two rows of fixed values, in the model's units.
class TFixedRows final : public TRowCursor {
public:
  explicit TFixedRows(std::vector<std::vector<double>> rows) : Rows(std::move(rows)) {}
  bool Done() const override { return Next_ == Rows.size(); }
  void Next(std::span<double> values) override {
    std::copy(Rows[Next_].begin(), Rows[Next_].end(), values.begin());
    ++Next_;
  }

private:
  std::vector<std::vector<double>> Rows;
  std::size_t Next_ = 0;
};

TTable KindsTable() {
  const std::vector<std::vector<double>> rows = {{1, 1234567.8, 12.346, 1.5, 2.25, 33.33},
                                                 {2, 2500.0, 0.004, -3, 180, 100}};
  return {{{TQuantity::RowNumber, "№", "row"},
           {TQuantity::Volume, "± %1 (k = 2)", "uncertainty"},
           {TQuantity::Level, {}, "height"},
           {TQuantity::Angle, "Наклон, %1", "tilt"},
           {TQuantity::Resistance, {}, "ohms"},
           {TQuantity::Percent, "%", "share"}},
          2,
          [rows] { return std::make_unique<TFixedRows>(rows); }};
}

std::string Printed(const TTable& table, const TUnits& units, TOutputFormat format, std::string_view separator) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  WriteTable(out, table, TNumberFormat(separator, units), format);
  std::fclose(out);
  std::string printed(text, size);
  std::free(text);
  return printed;
}

TEST(Columns, EachKindShowsInItsUnitAndRounding) {
  const struct {
    const char* Name;
    TUnits Units;
    const char* Expected;
  } cases[] = {
      // 1234567.8 mm³ = 1.2345678 l; 2500 mm³ = 2.5 ml, rounded half up as the tare table's millilitres.
      {"mm and litres", {},
       "№\t± л (k = 2)\tмм\tНаклон, °\tОм\t%\n1\t1,235\t12,35\t1,5\t2,25\t33,33\n2\t0,003\t0\t-3\t180\t100\n"},
      // 1.2345678 l / 3.785411784 = 0.32614 US gal; 12.346 mm / 25.4 = 0.48606 in.
      {"inches and US gallons", {TLengthUnit::Inch, TVolumeUnit::UsGallon},
       "№\t± гал США (k = 2)\tдюймы\tНаклон, °\tОм\t%\n1\t0,326\t0,49\t1,5\t2,25\t33,33\n2\t0,001\t0\t-3\t180\t100\n"},
      // 0.0012345678 m³ to the litre.
      {"cm and cubic metres", {TLengthUnit::Centimetre, TVolumeUnit::CubicMetre},
       "№\t± м³ (k = 2)\tсм\tНаклон, °\tОм\t%\n1\t0,001\t1,23\t1,5\t2,25\t33,33\n2\t0\t0\t-3\t180\t100\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Printed(KindsTable(), c.Units, TOutputFormat::Table, ","), c.Expected);
  }
  // CSV quotes what holds its delimiter; a table is walked afresh each time.
  const std::string csv = Printed(KindsTable(), {}, TOutputFormat::Csv, ",");
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "№;± л (k = 2);мм;Наклон, °;Ом;%");
  EXPECT_EQ(Printed(KindsTable(), {}, TOutputFormat::Csv, ","), csv);
}

TEST(Columns, MassFollowsTheVolumeAndSheetsHoldTheShownNumbers) {
  // 44.522 l of a liquid of 0.5 kg/l: 22.261 kg; in a sheet the header row
  // names the units and the cells are the printed numbers.
  const TTable table = WithMass(TareTable(LevelCurve(ProfileOf(DefaultTank())), TLevelStep{}), 0.5);
  EXPECT_EQ(table.Columns.back().Quantity, TQuantity::Mass);
  const TTableSheet sheet("Tare table", table, {TLengthUnit::Inch, TVolumeUnit::Litre});
  ASSERT_EQ(sheet.RowCount(), 42);
  std::vector<std::vector<std::string>> texts;
  std::vector<double> last;
  sheet.ReadRows([&](int row, std::span<const workbook::TCellView> cells) {
    if (row == 0)
      for (const auto& cell : cells)
        texts.emplace_back(1, std::string(cell.Text));
    last.clear();
    for (const auto& cell : cells)
      last.push_back(cell.Number);
  });
  EXPECT_EQ(texts, (std::vector<std::vector<std::string>>{{"№"}, {"Литры"}, {"дюймы"}, {"кг"}}));
  EXPECT_EQ(last, (std::vector<double>{41, 44.522, 7.76, 22.261}));

  EXPECT_THROW(WithMass(table, 0), EProductInput);
}

} // namespace
} // namespace torotare::tables
