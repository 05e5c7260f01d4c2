#include "export/spreadsheet_server.h"

#include "export/automation.h"
#include "export/automation_object.h"
#include "export/workbook.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace torotare::ole {

namespace {

using workbook::TCell;

constexpr const char* ServerName = "torotare spreadsheet";
// Excel's grid since 2007.
constexpr int MaxRows = workbook::XlsxMaxRows;
constexpr int MaxColumns = workbook::XlsxMaxCols;
// XlWBATemplate: a new workbook with a single worksheet.
constexpr int OneWorksheetTemplate = -4167;
// Cells are held in one block from A1, so a write far down or far to the right
// costs the whole rectangle up to it. This is well above the largest tare
// table (three columns of a million rows) and well below exhausting memory.
constexpr std::int64_t MaxHeldCells = std::int64_t{1} << 22;
// One value written into a whole range is copied into every cell of it.
constexpr std::int64_t MaxFilledTextBytes = std::int64_t{1} << 26;

struct TSheetData {
  std::string Name;
  int RowCount = 0, ColCount = 0; // the area written so far, from A1
  std::vector<TCell> Cells;       // row-major

  void Grow(int rows, int cols) {
    if (rows <= RowCount && cols <= ColCount)
      return;
    const int newRows = std::max(rows, RowCount), newCols = std::max(cols, ColCount);
    if (static_cast<std::int64_t>(newRows) * newCols > MaxHeldCells)
      throw Exception("The sheet cannot reach cell " + workbook::CellReference(newRows - 1, newCols - 1) +
                      ": it holds at most " + std::to_string(MaxHeldCells) +
                      " cells counted from A1. Write to cells nearer to A1.");
    std::vector<TCell> grown(static_cast<std::size_t>(newRows) * newCols);
    for (int r = 0; r < RowCount; ++r)
      std::move(Cells.begin() + static_cast<std::ptrdiff_t>(r) * ColCount,
                Cells.begin() + static_cast<std::ptrdiff_t>(r + 1) * ColCount,
                grown.begin() + static_cast<std::ptrdiff_t>(r) * newCols);
    Cells = std::move(grown);
    RowCount = newRows;
    ColCount = newCols;
  }
  TCell& At(int row, int col) { return Cells[static_cast<std::size_t>(row) * ColCount + col]; }

  // The sheet as saved: A1 to the last row and column that hold something.
  workbook::TSheet UsedArea() const {
    int rows = 0, cols = 0;
    for (int r = 0; r < RowCount; ++r)
      for (int c = 0; c < ColCount; ++c)
        if (Cells[static_cast<std::size_t>(r) * ColCount + c].Kind != TCell::TKind::Empty) {
          rows = std::max(rows, r + 1);
          cols = std::max(cols, c + 1);
        }
    workbook::TSheet sheet;
    sheet.Name = Name;
    sheet.RowCount = rows;
    sheet.ColCount = cols;
    sheet.Cells.reserve(static_cast<std::size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        sheet.Cells.push_back(Cells[static_cast<std::size_t>(r) * ColCount + c]);
    return sheet;
  }
};

struct TWorkbookData {
  std::vector<std::shared_ptr<TSheetData>> Sheets;
};

struct TApplicationState {
  std::string DecimalSeparator;
  bool Visible = false;
  bool DisplayAlerts = true;
  bool Quit = false;
  std::vector<std::shared_ptr<TWorkbookData>> Workbooks;

  void RequireRunning() const {
    if (Quit)
      throw Exception("The spreadsheet application has already quit. Start the export again.");
  }
};

using TState = std::shared_ptr<TApplicationState>;

// Typed text becomes a number when it reads as one, as in a spreadsheet.
TCell CellFromValue(const OleVariant& value, const std::string& decimalSeparator) {
  TCell cell;
  switch (value.GetType()) {
  case VT_EMPTY:
    break;
  case VT_I4:
    cell.Kind = TCell::TKind::Number;
    cell.Number = value.GetInt();
    break;
  case VT_R8:
    cell.Kind = TCell::TKind::Number;
    cell.Number = value.GetDouble();
    break;
  case VT_BOOL:
    cell.Kind = TCell::TKind::Text;
    cell.Text = value.GetBool() ? "TRUE" : "FALSE";
    break;
  case VT_BSTR: {
    const std::string& text = value.GetText();
    if (text.empty())
      break;
    try {
      const double number = static_cast<double>(StrToFloat(text, decimalSeparator));
      if (std::isfinite(number)) {
        cell.Kind = TCell::TKind::Number;
        cell.Number = number;
        break;
      }
    } catch (const EConvertError&) {
    }
    cell.Kind = TCell::TKind::Text;
    cell.Text = text;
    break;
  }
  default:
    throw EOleSysError(DISP_E_TYPEMISMATCH);
  }
  return cell;
}

// "C42" → zero-based row 41, column 2.
bool ParseCellReference(const std::string& text, int& row, int& column) {
  std::size_t i = 0;
  long col = 0, r = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) && col <= MaxColumns)
    col = col * 26 + (std::toupper(static_cast<unsigned char>(text[i++])) - 'A' + 1);
  const std::size_t digitsStart = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && r <= MaxRows)
    r = r * 10 + (text[i++] - '0');
  if (col < 1 || col > MaxColumns || i == digitsStart || i != text.size() || r < 1 || r > MaxRows)
    return false;
  row = static_cast<int>(r - 1);
  column = static_cast<int>(col - 1);
  return true;
}

class TRange final : public TAutomationObject {
public:
  TRange(TState state, std::shared_ptr<TSheetData> sheet, int top, int left, int bottom, int right)
      : TAutomationObject(ServerName) {
    Property(
        "Value",
        [=](const TArgs& args) {
          ExpectArgs(args, 0);
          state->RequireRunning();
          if (top != bottom || left != right)
            throw Exception("Reading the values of a range of several cells is not supported.");
          if (top >= sheet->RowCount || left >= sheet->ColCount)
            return OleVariant();
          const TCell& cell = sheet->At(top, left);
          if (cell.Kind == TCell::TKind::Number)
            return OleVariant(cell.Number);
          if (cell.Kind == TCell::TKind::Text)
            return OleVariant(cell.Text);
          return OleVariant();
        },
        [=](const TArgs& args, const OleVariant& value) {
          ExpectArgs(args, 0);
          state->RequireRunning();
          const int rows = bottom - top + 1, cols = right - left + 1;
          if (value.GetType() == (VT_ARRAY | VT_VARIANT)) {
            const OleArray& array = value.GetArray();
            const ArrayBounds rowBounds = array.GetRowBounds(), colBounds = array.GetColumnBounds();
            if (rowBounds.Count() != rows || colBounds.Count() != cols)
              throw Exception("The values do not fit the range: " + std::to_string(rowBounds.Count()) + " × " +
                              std::to_string(colBounds.Count()) + " values for " + std::to_string(rows) +
                              " × " + std::to_string(cols) + " cells.");
            sheet->Grow(bottom + 1, right + 1);
            for (int r = 0; r < rows; ++r)
              for (int c = 0; c < cols; ++c)
                sheet->At(top + r, left + c) =
                    CellFromValue(array.At(rowBounds.Low + r, colBounds.Low + c), state->DecimalSeparator);
          } else {
            const TCell cell = CellFromValue(value, state->DecimalSeparator);
            const std::int64_t cells = static_cast<std::int64_t>(rows) * cols;
            if (static_cast<std::int64_t>(cell.Text.size()) * cells > MaxFilledTextBytes)
              throw Exception("The text is too long to copy into all " + std::to_string(cells) +
                              " cells of the range. Write it into fewer cells.");
            sheet->Grow(bottom + 1, right + 1);
            for (int r = top; r <= bottom; ++r)
              for (int c = left; c <= right; ++c)
                sheet->At(r, c) = cell;
          }
        });
  }
};

class TWorksheet final : public TAutomationObject {
public:
  TWorksheet(TState state, std::shared_ptr<TSheetData> sheet) : TAutomationObject(ServerName) {
    Property(
        "Name",
        [=](const TArgs& args) {
          ExpectArgs(args, 0);
          return OleVariant(sheet->Name);
        },
        [=](const TArgs& args, const OleVariant& value) {
          ExpectArgs(args, 0);
          state->RequireRunning();
          const std::string& name = value.GetText();
          workbook::CheckSheetName(name);
          sheet->Name = name;
        });
    Property("Range", [=](const TArgs& args) {
      if (args.empty() || args.size() > 2)
        throw EOleSysError(DISP_E_BADPARAMCOUNT);
      state->RequireRunning();
      int top = 0, left = 0, bottom = 0, right = 0;
      const std::string& first = args[0].GetText();
      const std::string& second = args.size() == 2 ? args[1].GetText() : first;
      if (!ParseCellReference(first, top, left) || !ParseCellReference(second, bottom, right))
        throw Exception("\"" + first + (args.size() == 2 ? "\", \"" + second : "") +
                        "\" is not a range of cells. Give cells such as A1 and C42.");
      return OleVariant(std::static_pointer_cast<IDispatch>(std::make_shared<TRange>(
          state, sheet, std::min(top, bottom), std::min(left, right), std::max(top, bottom),
          std::max(left, right))));
    });
  }
};

// Picks item `index` (from 1) of a collection, as "Item" does.
template <class T>
const T& ItemOf(const std::vector<T>& items, const OleVariant& index, const char* what) {
  const int i = index.GetInt();
  if (i < 1 || static_cast<std::size_t>(i) > items.size())
    throw Exception(std::string("There is no ") + what + " number " + std::to_string(i) + ".");
  return items[static_cast<std::size_t>(i) - 1];
}

class TWorksheets final : public TAutomationObject {
public:
  TWorksheets(TState state, std::shared_ptr<TWorkbookData> book) : TAutomationObject(ServerName) {
    Property("Item", [=](const TArgs& args) {
      ExpectArgs(args, 1);
      state->RequireRunning();
      return OleVariant(std::static_pointer_cast<IDispatch>(
          std::make_shared<TWorksheet>(state, ItemOf(book->Sheets, args[0], "worksheet"))));
    });
  }
};

class TWorkbook final : public TAutomationObject {
public:
  TWorkbook(TState state, std::shared_ptr<TWorkbookData> book) : TAutomationObject(ServerName) {
    Property("WorkSheets", [=](const TArgs& args) {
      ExpectArgs(args, 0);
      state->RequireRunning();
      return OleVariant(std::static_pointer_cast<IDispatch>(std::make_shared<TWorksheets>(state, book)));
    });
    Method("SaveAs", [=](const TArgs& args) {
      if (args.empty() || args.size() > 2)
        throw EOleSysError(DISP_E_BADPARAMCOUNT);
      state->RequireRunning();
      const std::string& fileName = args[0].GetText();
      const int formatNumber = args.size() == 2 ? args[1].GetInt() : static_cast<int>(workbook::TFileFormat::Xlsx);
      const auto format = workbook::FileFormatFromNumber(formatNumber);
      if (!format)
        throw Exception("File format " + std::to_string(formatNumber) +
                        " is not supported. Save as 51 (Excel workbook, .xlsx) or 56 (Excel 97-2003 workbook, .xls).");
      if (fileName.empty())
        throw Exception("The file name is empty. Choose a file name.");
      if (book->Sheets.size() != 1)
        throw Exception("Only workbooks with a single worksheet can be saved.");
      workbook::SaveWorkbook(book->Sheets.front()->UsedArea(), fileName, *format);
    });
  }
};

class TWorkbooks final : public TAutomationObject {
public:
  explicit TWorkbooks(TState state) : TAutomationObject(ServerName) {
    Method("Add", [=](const TArgs& args) {
      if (args.size() > 1)
        throw EOleSysError(DISP_E_BADPARAMCOUNT);
      state->RequireRunning();
      if (args.size() == 1 && args[0].GetInt() != OneWorksheetTemplate)
        throw Exception("Only new workbooks of a single worksheet (template -4167) can be added.");
      auto book = std::make_shared<TWorkbookData>();
      auto sheet = std::make_shared<TSheetData>();
      sheet->Name = "Sheet1";
      book->Sheets.push_back(std::move(sheet));
      state->Workbooks.push_back(std::move(book));
    });
    Property("Item", [=](const TArgs& args) {
      ExpectArgs(args, 1);
      state->RequireRunning();
      return OleVariant(std::static_pointer_cast<IDispatch>(
          std::make_shared<TWorkbook>(state, ItemOf(state->Workbooks, args[0], "open workbook"))));
    });
  }
};

class TApplication final : public TAutomationObject {
public:
  explicit TApplication(std::string decimalSeparator)
      : TAutomationObject(ServerName), State(std::make_shared<TApplicationState>()) {
    State->DecimalSeparator = std::move(decimalSeparator);
    const TState state = State;
    Property(
        "Visible",
        [=](const TArgs& args) {
          ExpectArgs(args, 0);
          return OleVariant(state->Visible);
        },
        [=](const TArgs& args, const OleVariant& value) {
          ExpectArgs(args, 0);
          state->Visible = value.GetBool();
        });
    Property(
        "DisplayAlerts",
        [=](const TArgs& args) {
          ExpectArgs(args, 0);
          return OleVariant(state->DisplayAlerts);
        },
        [=](const TArgs& args, const OleVariant& value) {
          ExpectArgs(args, 0);
          state->DisplayAlerts = value.GetBool();
        });
    Property("Version", [](const TArgs& args) {
      ExpectArgs(args, 0);
      return OleVariant(std::string(SpreadsheetVersion));
    });
    Property("Workbooks", [=](const TArgs& args) {
      ExpectArgs(args, 0);
      state->RequireRunning();
      return OleVariant(std::static_pointer_cast<IDispatch>(std::make_shared<TWorkbooks>(state)));
    });
    // Unsaved workbooks are dropped: with alerts off there is nobody to ask.
    Method("Quit", [=](const TArgs& args) {
      ExpectArgs(args, 0);
      state->Workbooks.clear();
      state->Quit = true;
    });
  }

private:
  TState State;
};

} // namespace

DispatchRef CreateSpreadsheetApplication(std::string decimalSeparator) {
  return std::make_shared<TApplication>(std::move(decimalSeparator));
}

void RegisterSpreadsheetServer(std::string decimalSeparator) {
  RegisterAutomationClass(std::string(SpreadsheetProgId), [decimalSeparator](DispatchRef& object) {
    object = CreateSpreadsheetApplication(decimalSeparator);
    return S_OK;
  });
}

} // namespace torotare::ole
