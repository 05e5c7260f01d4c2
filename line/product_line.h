#pragma once

#include "model/errors.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "model/uncertainty.h"
#include "line/csv_records.h"

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torotare::line {

// The columns a product-line file may name in its header row: the model's
// inputs, in the order the summary shows them, then the tolerances of its
// dimensions, which its certificate carries.
enum class TLineColumn { Model, Outer, Inner, Height, Wall, Shape, Fullness, Step, TolOuter, TolInner, TolHeight, TolWall };
inline constexpr int LineColumnCount = 12;
inline constexpr std::array<std::string_view, LineColumnCount> LineColumnNames = {
    "model", "outer", "inner", "height", "wall", "shape", "fullness", "step",
    "tol_outer", "tol_inner", "tol_height", "tol_wall"};
// The summary shows the first eight: the inputs of the model's table.
inline constexpr int LineInputColumnCount = 8;

// The ± limits in mm a model's line gives, each where its cell is not empty;
// the command line's apply to the others.
struct TLineTolerances {
  std::optional<double> OuterDiameterMm, InnerDiameterMm, OverallHeightMm, WallThicknessMm;

  // These over `defaults`, dimension by dimension.
  TTolerances Over(const TTolerances& defaults) const;
};

std::string_view ColumnName(TLineColumn column);

// A line of a product-line file that cannot be used. The message reads
// "FILE:LINE: column 'NAME': WHAT", or "FILE:LINE: WHAT" where no single
// column is at fault, or "FILE: WHAT" for the file as a whole; always one
// line, whatever line breaks the file's own texts in it hold.
class EProductLineError : public Exception {
public:
  // A line number of 0 leaves the line out; an empty column leaves the column out.
  EProductLineError(std::string_view fileName, int lineNumber, std::string_view column, std::string_view what);

  // Where the fault lies, for a reader that shows it in place: the line (0
  // for the file as a whole) and the column's name (empty when no single
  // column is at fault).
  int LineNumber() const { return Line; }
  const std::string& Column() const { return BlamedColumn; }

private:
  int Line;
  std::string BlamedColumn;
};

// One model of the file, read cell by cell into numbers: its lengths in the
// user's notation, its sliders and step in range.
struct TProductModel {
  int LineNumber = 0; // 1-based, where the model's line starts
  std::string Name;   // blanks around it dropped
  TTank Tank;         // positions 77 and 80 where the file has none
  int LevelStepMm = DefaultLevelStepMm;
  TLineTolerances Tolerances;
};

// Reads a product-line file one model at a time: RFC 4180 CSV in UTF-8, with
// or without a byte-order mark, CRLF or LF line ends; a header row naming the
// columns in any order; ',' or ';' between fields, whichever the header uses.
// Blank lines are skipped, and so are lines of nothing but delimiters (a
// spreadsheet's empty rows); empty header fields after the last column and
// empty fields under them or past them are blank too. Lengths are read like
// the command line's options, in the user's notation, so a
// comma-separated file under a decimal comma puts its fractional numbers in
// quotes. An empty optional cell takes the default. Every fault raises
// EProductLineError. The records themselves are TCsvRecords', shared with
// the other files the program reads.
// The product-line file at `path`, opened to be read; a folder, or a file
// that does not open, raises EProductLineError naming it.
std::ifstream OpenProductLineFile(const std::string& path);

class TProductLineReader {
public:
  // Reads the header row. `fileName` names the file in messages.
  TProductLineReader(std::istream& in, std::string fileName, TNumberFormat numbers);

  // The next model, or nothing after the last. Refuses a second model of the
  // same name (names compare byte for byte).
  std::optional<TProductModel> Next();

  const std::string& FileName() const { return Records.FileName(); }
  const TNumberFormat& Numbers() const { return Format; }
  char Delimiter() const { return Records.Delimiter(); }

private:
  // The numbers of one line, as its cells give them.
  struct TCells {
    long double Outer = 0, Inner = 0, Height = 0;
    double Wall = 0;
    int Shape = 77, Fullness = 80;
  };
  void ReadCell(TProductModel& model, TCells& cells, TLineColumn column, const TCsvField& field);
  [[noreturn]] void Fail(int lineNumber, std::string_view column, std::string_view what) const;

  TCsvRecords Records;
  TNumberFormat Format;
  std::vector<TLineColumn> Columns; // of each named field, in file order; fields after them are blank
  std::vector<TCsvField> Record;
  std::unordered_map<std::string, int> LineOfName;
};

} // namespace torotare::line
