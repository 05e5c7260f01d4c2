#pragma once

// The content of one worksheet as the writers store it, and the limits of the
// two workbook formats. Everything above this (the checks, the writers, the
// spreadsheet server) speaks of cells in these terms.

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torotare::workbook {

// A cell's text (UTF-8), held apart from the cell, so that the many number
// cells of a large table cost no room for one.
class TCellText {
public:
  TCellText() = default;
  TCellText(std::string text) : Held(text.empty() ? nullptr : std::make_unique<std::string>(std::move(text))) {}
  TCellText(const char* text) : TCellText(std::string(text)) {}
  TCellText(const TCellText& other) : Held(other.Held ? std::make_unique<std::string>(*other.Held) : nullptr) {}
  TCellText(TCellText&&) noexcept = default;
  TCellText& operator=(const TCellText& other) {
    TCellText copy(other);
    Held.swap(copy.Held);
    return *this;
  }
  TCellText& operator=(TCellText&&) noexcept = default;

  operator const std::string&() const { return Held ? *Held : Empty(); }
  const char* c_str() const { return static_cast<const std::string&>(*this).c_str(); }
  bool empty() const { return !Held || Held->empty(); }
  TCellText& operator+=(std::string_view more) {
    if (!Held) Held = std::make_unique<std::string>();
    Held->append(more);
    return *this;
  }

private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  std::unique_ptr<std::string> Held;
};

struct TCell {
  enum class TKind { Empty, Number, Text };
  TKind Kind = TKind::Empty;
  double Number = 0;
  TCellText Text;

  // A workbook cell cannot hold NUL (the .xlsx format has no way to write
  // it), so a text ends at its first NUL, in both formats alike.
  std::string_view StoredText() const { return Text.c_str(); }
  // The one rule for which cells reach a file: numbers, and texts that keep
  // at least one character. The checks, both writers and the server use it.
  bool Written() const { return Kind == TKind::Number || (Kind == TKind::Text && !StoredText().empty()); }
};

// A cell as a writer reads it, its text borrowed from wherever the sheet keeps it.
struct TCellView {
  TCell::TKind Kind = TCell::TKind::Empty;
  double Number = 0;
  std::string_view Text; // already cut at its first NUL, as TCell::StoredText

  bool Written() const { return Kind == TCell::TKind::Number || (Kind == TCell::TKind::Text && !Text.empty()); }
  static TCellView Of(const TCell& cell) { return {cell.Kind, cell.Number, cell.StoredText()}; }
};

struct TSheet {
  std::string Name; // UTF-8
  int RowCount = 0, ColCount = 0;
  std::vector<TCell> Cells; // row-major, RowCount*ColCount; (0,0) is cell A1

  const TCell& At(int row, int col) const {
    assert(row >= 0 && row < RowCount && col >= 0 && col < ColCount);
    return Cells[static_cast<std::size_t>(row) * ColCount + col];
  }
  TCell& At(int row, int col) {
    assert(row >= 0 && row < RowCount && col >= 0 && col < ColCount);
    return Cells[static_cast<std::size_t>(row) * ColCount + col];
  }
};

// One worksheet as the checks and the writers read it: its name, its size
// (A1 to the last row and column that may hold a written cell) and its rows
// in order. A sheet is read more than once (checked, then written), and gives
// the same cells each time; a source may make its rows as they are read, so
// that no more than one row of it need be held.
class TSheetSource {
public:
  virtual ~TSheetSource() = default;
  virtual const std::string& Name() const = 0;
  virtual int RowCount() const = 0;
  virtual int ColCount() const = 0;
  // Calls `take(row, cells)` for each row from 0 to RowCount() − 1, with the
  // row's ColCount() cells; the cells last only for the call.
  using TRowReader = std::function<void(int row, std::span<const TCellView> cells)>;
  virtual void ReadRows(const TRowReader& take) const = 0;
};

// The sheets of one workbook, in order, each made only when asked for, so that
// a workbook of thousands of sheets holds one of them at a time.
class TWorkbookSource {
public:
  virtual ~TWorkbookSource() = default;
  virtual std::size_t SheetCount() const = 0;
  virtual std::unique_ptr<const TSheetSource> Sheet(std::size_t index) const = 0;
};

// A TSheet read as a source; it must outlive the source.
class TSheetCells final : public TSheetSource {
public:
  explicit TSheetCells(const TSheet& sheet) : Cells(sheet) {}
  const std::string& Name() const override { return Cells.Name; }
  int RowCount() const override { return Cells.RowCount; }
  int ColCount() const override { return Cells.ColCount; }
  void ReadRows(const TRowReader& take) const override;

private:
  const TSheet& Cells;
};

// Sheets held whole, for small workbooks and tests; they must outlive it.
class TSheetList final : public TWorkbookSource {
public:
  explicit TSheetList(std::span<const TSheet> sheets) : Sheets(sheets) {}
  std::size_t SheetCount() const override { return Sheets.size(); }
  std::unique_ptr<const TSheetSource> Sheet(std::size_t index) const override {
    return std::make_unique<TSheetCells>(Sheets[index]);
  }

private:
  std::span<const TSheet> Sheets;
};

// A block of cells, inclusive; empty when LastRow < FirstRow.
struct TCellRange {
  int FirstRow = 0, LastRow = -1, FirstCol = 0, LastCol = -1;
  bool Empty() const { return LastRow < FirstRow; }
};

// Widens `range` to take in the written cells of `row`.
void TakeInWrittenCells(TCellRange& range, int row, std::span<const TCellView> cells);

// What one workbook format holds, and how a refusal names it.
struct TSheetLimits {
  int MaxRows, MaxCols;
  std::size_t MaxSheets;
  const char* FormatName;
  const char* Advice; // appended to a refusal of the size
};

// An .xls workbook numbers its sheets in 16 bits; an .xlsx one is bounded
// only by memory, and Excel's own limit is the same 65,535 in practice.
inline constexpr TSheetLimits XlsLimits{65536, 256, 65535, "An Excel 97-2003 workbook (.xls)",
                                        " Choose a file name ending in .xlsx to save a larger table."};
inline constexpr TSheetLimits XlsxLimits{1048576, 16384, 65535, "An Excel workbook (.xlsx)", ""};

// Excel refuses longer cell texts and sheet names in both formats (counted in
// UTF-16 units).
inline constexpr int MaxCellTextLength = 32767;
inline constexpr int MaxSheetNameLength = 31;

// "A1", "IV65536": the name a user sees for a zero-based row and column.
std::string CellReference(int row, int col);

} // namespace torotare::workbook
