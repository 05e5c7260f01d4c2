#pragma once

#include "model/errors.h"
#include "model/number_format.h"
#include "model/table_comparison.h"

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace torotare::line {

// An existing table that cannot be read, in one line: "FILE:LINE: column
// 'NAME': WHAT", a sheet's row as its line and the cell named in WHAT.
class ETableFileError : public Exception {
public:
  ETableFileError(std::string_view fileName, int lineNumber, std::string_view column, std::string_view what);
};

enum class TTableFormat { Csv, Xlsx, Xls };

// An existing table of readings and litres, in its file's order.
struct TExistingTable {
  std::string FileName;
  TTableFormat Format = TTableFormat::Csv;
  std::vector<TTablePoint> Points;
  std::vector<int> LineNumbers; // the CSV line or the sheet's row (from 1) of each point
};

// Reads an existing table from the file at `path`, by what it holds (a zip:
// .xlsx; a compound file: .xls, through libfreexl; otherwise CSV read as a
// water draw is), the first sheet of a workbook. Its first non-empty row
// names the columns, in any order and among others (a row number): the
// level (level, mm, мм, уровень, рівень, …) and the litres (litres, liters,
// l, л, литры, літри, volume, объём, …), compared ignoring case; or holds
// numbers, and the table is the program's own export (litres in A, the
// level in B) or its grid (row number, litres, level). Cells are numbers, or
// texts read in the user's notation; a row of empty cells is skipped. Raises
// ETableFileError for the first fault, naming the file, the line or row, the
// column and, in a workbook, the cell; and a folder, a file that does not
// open or is not a workbook it claims to be.
TExistingTable ReadExistingTable(const std::string& path, const TNumberFormat& numbers);

// A CSV table from `in`, named `fileName`.
TExistingTable ReadExistingTableCsv(std::istream& in, std::string fileName, const TNumberFormat& numbers);

} // namespace torotare::line
