#pragma once

// The one-sheet workbook that the spreadsheet server hands to the file
// writers, and the entry point that writes it in the format Excel's format
// number asks for.

#include <cassert>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "export/xls_writer.h"
#include "export/xlsx_writer.h"
#include "model/errors.h"

namespace torotare::workbook {

struct TCell {
  enum class TKind { Empty, Number, Text };
  TKind Kind = TKind::Empty;
  double Number = 0;
  std::string Text; // UTF-8
};

struct TSheet {
  std::string Name; // UTF-8
  int RowCount = 0, ColCount = 0;
  std::vector<TCell> Cells; // row-major, RowCount*ColCount; (0,0) is cell A1

  const TCell& At(int row, int col) const {
    assert(row >= 0 && row < RowCount && col >= 0 && col < ColCount);
    return Cells[static_cast<std::size_t>(row) * ColCount + col];
  }
};

// The numbers are Excel's own XlFileFormat values, as "SaveAs" receives them.
enum class TFileFormat { Xlsx = 51, Xls = 56 };

inline constexpr int XlsMaxRows = 65536, XlsMaxCols = 256, XlsxMaxRows = 1048576, XlsxMaxCols = 16384;

// Excel refuses longer cell texts in both formats.
inline constexpr int MaxCellTextLength = 32767;
inline constexpr int MaxSheetNameLength = 31;

// A save that failed. The message says what went wrong and what to do.
class EWorkbookError : public torotare::Exception {
public:
  using Exception::Exception;
};

inline std::optional<TFileFormat> FileFormatFromNumber(int number) {
  switch (number) {
  case static_cast<int>(TFileFormat::Xlsx): return TFileFormat::Xlsx;
  case static_cast<int>(TFileFormat::Xls): return TFileFormat::Xls;
  default: return std::nullopt;
  }
}

// "A1", "IV65536": the name a user sees for a zero-based row and column.
inline std::string CellReference(int row, int col) {
  std::string letters;
  for (int n = col + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters + std::to_string(row + 1);
}

// One character of UTF-8 text starting at byte `at`. A malformed or overlong
// sequence, a surrogate or a value beyond U+10FFFF reads as U+FFFD one byte
// long, so that a stray byte costs one character rather than the save. The
// length checks and the writers read texts alike through this.
struct TUtf8Char {
  char32_t Code;
  std::size_t Length;
};
inline TUtf8Char DecodeUtf8(const std::string& text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  const std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
  char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
  bool valid = length != 0 && at + length <= text.size();
  for (std::size_t k = 1; valid && k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    valid = (next & 0xC0) == 0x80;
    code = (code << 6) | (next & 0x3F);
  }
  static constexpr char32_t ShortestForLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (valid && (code < ShortestForLength[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
    valid = false;
  return valid ? TUtf8Char{code, length} : TUtf8Char{U'\uFFFD', 1};
}

// Excel counts lengths in UTF-16 units: a character beyond the basic plane
// (a four-byte UTF-8 sequence) counts twice.
inline std::size_t Utf16Length(const std::string& utf8) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const TUtf8Char c = DecodeUtf8(utf8, at);
    units += c.Code >= 0x10000 ? 2 : 1;
    at += c.Length;
  }
  return units;
}

// Refuses a sheet name Excel rejects, with a message saying why.
inline void CheckSheetName(const std::string& name) {
  const std::size_t nameLength = Utf16Length(name);
  if (nameLength == 0 || nameLength > MaxSheetNameLength)
    throw EWorkbookError("The sheet name \"" + name + "\" cannot be used: a sheet name has 1 to " +
                         std::to_string(MaxSheetNameLength) + " characters. Choose another name.");
  if (name.find_first_of("[]:*?/\\") != std::string::npos)
    throw EWorkbookError("The sheet name \"" + name +
                         "\" cannot be used: a sheet name cannot contain any of : \\ / ? * [ ]. Choose another name.");
  if (name.front() == '\'' || name.back() == '\'')
    throw EWorkbookError("The sheet name \"" + name +
                         "\" cannot be used: a sheet name cannot begin or end with an apostrophe. Choose another name.");
}

// Refuses, before any file is touched, what neither Excel format can hold:
// a table larger than the format's grid, a sheet name Excel rejects, a cell
// text over Excel's limit, a number that is infinite or not a number.
inline void CheckSheet(const TSheet& sheet, TFileFormat format) {
  const bool xls = format == TFileFormat::Xls;
  const int maxRows = xls ? XlsMaxRows : XlsxMaxRows;
  const int maxCols = xls ? XlsMaxCols : XlsxMaxCols;
  const std::string kind = xls ? "An Excel 97-2003 workbook (.xls)" : "An Excel workbook (.xlsx)";
  const std::string advice = xls ? " Choose a file name ending in .xlsx to save a larger table." : "";
  if (sheet.RowCount > maxRows)
    throw EWorkbookError("The table has " + std::to_string(sheet.RowCount) + " rows. " + kind + " holds at most " +
                         std::to_string(maxRows) + " rows." + advice);
  if (sheet.ColCount > maxCols)
    throw EWorkbookError("The table has " + std::to_string(sheet.ColCount) + " columns. " + kind +
                         " holds at most " + std::to_string(maxCols) + " columns." + advice);
  assert(sheet.RowCount >= 0 && sheet.ColCount >= 0);
  assert(sheet.Cells.size() == static_cast<std::size_t>(sheet.RowCount) * sheet.ColCount);

  CheckSheetName(sheet.Name);
  for (int row = 0; row < sheet.RowCount; ++row)
    for (int col = 0; col < sheet.ColCount; ++col) {
      const TCell& cell = sheet.At(row, col);
      if (cell.Kind == TCell::TKind::Number && !std::isfinite(cell.Number))
        throw EWorkbookError("Cell " + CellReference(row, col) +
                             " holds a number that is infinite or not a number, which a workbook cannot store.");
      if (cell.Kind == TCell::TKind::Text && Utf16Length(cell.Text) > MaxCellTextLength)
        throw EWorkbookError("The text in cell " + CellReference(row, col) + " is longer than the " +
                             std::to_string(MaxCellTextLength) + " characters a cell holds.");
    }
}

// Writes the one-sheet workbook to `path` in `format`, replacing any file of
// that name only once the new one is complete. Throws EWorkbookError.
inline void SaveWorkbook(const TSheet& sheet, const std::string& path, TFileFormat format) {
  switch (format) {
  case TFileFormat::Xlsx: SaveXlsx(sheet, path); return;
  case TFileFormat::Xls: SaveXls(sheet, path); return;
  }
  throw EWorkbookError("File format " + std::to_string(static_cast<int>(format)) + " is not supported.");
}

} // namespace torotare::workbook
