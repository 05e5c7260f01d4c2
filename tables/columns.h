#pragma once

// The one description of a table the program prints, saves or draws: its
// columns, each with its header and the kind of quantity it holds, and its
// rows, computed one at a time as they are read. The kind decides the unit
// and the rounding, so that a column added anywhere follows --length-unit and
// --volume-unit without a line of its own. Every writer (tab-separated, CSV,
// JSON, a workbook's sheet, the certificate's pages) takes a TTable.
//
// A new column: an entry in the table's Columns, with its header (Russian,
// marked for translation) and kind, and its value in the row's Next(). A new
// table: a TTable whose Rows makes a TRowCursor (see RowsOf below and
// tables/model_tables.cpp); every writer then serves it.

#include "model/number_format.h"
#include "model/units.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Marks a header for the catalogues, which lupdate reads from the source; the
// certificate and the window translate it in the context "TColumns". Defined
// here for the code that is built without Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace torotare::tables {

// What a column's numbers are. The rows give them in the model's units (mm,
// mm³, kg, %, degrees, ohms); the kind converts and rounds them for showing.
enum class TQuantity {
  RowNumber, // 1, 2, …, written as "%i"
  Level,     // a length, to 0.01 of the length unit
  StepLevel, // a level the table steps to: in mm as computed (whole steps and the cavity's height, as the tare
             // table has always shown them), to 0.01 of any other length unit
  Volume,    // to 0.001 of the volume unit, by the tare table's millilitre rule
  // A level or a volume already in its unit and to the digits its table
  // chose (a level sender's points, which may need more than the usual).
  LevelAsShown,
  VolumeAsShown,
  Uncertainty, // a volume's expanded uncertainty, to 0.001 of the volume unit rounded up: never stated smaller
  Mass,      // kg, to the gram
  Percent,   // as computed
  Angle,     // degrees, as computed
  Resistance, // ohms, as computed
  Number,    // anything else, as computed
};

struct TColumn {
  TQuantity Quantity = TQuantity::Number;
  // Russian, as the command line prints it and the certificate's catalogue
  // knows it; "%1" stands for the unit's symbol ("± %1 (k = 2)" gives
  // "± л (k = 2)"). Empty: the unit's own name, as the tare table heads its
  // columns ("Литры", "мм").
  std::string_view Header{};
  std::string_view Key{}; // the column's name in JSON: "level", "volume"
};

// The rows of a table, computed one at a time.
class TRowCursor {
public:
  virtual ~TRowCursor() = default;
  virtual bool Done() const = 0;
  // Fills one value per column, in the model's units. Raises what the
  // model raises for a row it cannot compute.
  virtual void Next(std::span<double> values) = 0;
};

struct TTable {
  std::vector<TColumn> Columns;
  std::int64_t RowCount = 0;
  // A walk over the rows from the first. A table may be walked more than
  // once (a workbook's sheet is checked, then written; the certificate
  // measures its columns, then draws them), and gives the same rows each time.
  std::function<std::unique_ptr<TRowCursor>()> Rows;
};

// A cursor over a model's table (TTareTable and its kin: Done(), Next()):
// `fill(table, row, values)` turns each of its rows into the values.
template <class TModelTable, class TFill>
std::unique_ptr<TRowCursor> RowsOf(TModelTable table, TFill fill) {
  class TCursor final : public TRowCursor {
  public:
    TCursor(TModelTable table, TFill fill) : Table(std::move(table)), Fill(std::move(fill)) {}
    bool Done() const override { return Table.Done(); }
    void Next(std::span<double> values) override {
      const auto row = Table.Next();
      Fill(Table, row, values);
    }

  private:
    TModelTable Table;
    TFill Fill;
  };
  return std::make_unique<TCursor>(std::move(table), std::move(fill));
}

// The value as shown: converted to the unit and rounded as its kind says.
// With mm and litres every table's values are the model's own, bit for bit.
double Shown(TQuantity quantity, double value, const TUnits& units);

// The characters of any cell FormatCell writes.
inline constexpr std::size_t CellMaxChars = 32;

// A shown value's text: the row number as "%i", the rest in the general
// format of `numbers`. `out` holds numbers.Room(CellMaxChars) bytes; returns
// the length.
std::size_t FormatCell(TQuantity quantity, double shown, const TNumberFormat& numbers, char* out);

// The header as the command line prints it, the unit put in.
std::string HeaderText(const TColumn& column, const TUnits& units);

// The unit's own name as a header ("Литры", "мм", "Галлоны США"), and its
// symbol inside one ("л", "мм", "гал США"); empty for a kind without a unit.
std::string_view UnitHeader(TQuantity quantity, const TUnits& units);
std::string_view UnitSymbolText(TQuantity quantity, const TUnits& units);

// The unit's name in JSON: "mm", "l", "usgal", "kg", "%", "deg", "ohm"; empty
// for a row number or a plain number.
std::string_view UnitKey(TQuantity quantity, const TUnits& units);

} // namespace torotare::tables
