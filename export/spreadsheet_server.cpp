#include "export/spreadsheet_server.h"

#include "export/automation.h"
#include "export/automation_object.h"
#include "export/excel_protocol.h"
#include "export/grid_sheet.h"
#include "workbook/sheet_checks.h"
#include "workbook/workbook_save.h"
#include "model/number_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace torotare::xls {

namespace {

using workbook::TCell;
using workbook::TCellView;
using workbook::TSheetSource;
using workbook::TWorkbookSource;

constexpr const char* ServerName = "torotare spreadsheet";

// A new workbook holds one worksheet, which takes one range of values from
// A1. The worksheet keeps the values in the very array the range received,
// each text that reads as a number turned into that number in its own
// element, and the saved sheet is read from it: a table is held once.
struct TWorkbookData {
  std::string Name = "Sheet1";
  OleVariant Values; // the received array; empty until the range is filled
  int UsedRows = 0, UsedCols = 0; // A1 to the last row and column that hold something
  bool Filled = false;
};

struct TApplicationState {
  TNumberFormat Numbers;
  bool Quit = false;
  std::vector<std::shared_ptr<TWorkbookData>> Workbooks;

  void RequireRunning() const {
    if (Quit)
      throw Exception("The spreadsheet application has already quit. Start the export again.");
  }
};

using TState = std::shared_ptr<TApplicationState>;

DispatchRef Object(std::shared_ptr<IDispatch> object) { return object; }

// Whether a value becomes a written cell (TCell::Written), known before the
// text is read as a number.
bool HoldsSomething(const OleVariant& value) {
  switch (value.GetType()) {
  case VT_EMPTY: return false;
  case VT_BSTR: return !value.GetText().empty() && value.GetText().front() != '\0';
  default: return true;
  }
}

// Makes an element what its cell will hold: typed text becomes a number when
// it reads as one, as in a spreadsheet, and a flag its text; numbers and other
// texts stay. Objects and arrays cannot go into a cell.
void SettleElement(OleVariant& element, const TNumberFormat& numbers) {
  switch (element.GetType()) {
  case VT_EMPTY:
  case VT_I4:
  case VT_R8:
    break;
  case VT_BOOL:
    element = OleVariant(element.GetBool() ? "TRUE" : "FALSE");
    break;
  case VT_BSTR:
    if (const std::optional<double> number = xls::NumberFromText(element.GetText(), numbers))
      element = OleVariant(*number);
    break;
  default:
    throw EOleSysError(DISP_E_TYPEMISMATCH);
  }
}

// The worksheet as the writers read it, straight from the held array.
class TArraySheet final : public TSheetSource {
public:
  explicit TArraySheet(std::shared_ptr<const TWorkbookData> book) : Book(std::move(book)) {}
  const std::string& Name() const override { return Book->Name; }
  int RowCount() const override { return Book->UsedRows; }
  int ColCount() const override { return Book->UsedCols; }
  void ReadRows(const TRowReader& take) const override {
    if (Book->UsedRows == 0) return;
    const OleArray& array = Book->Values.GetArray();
    const std::int32_t firstRow = array.GetRowBounds().Low, firstCol = array.GetColumnBounds().Low;
    std::vector<TCellView> cells(static_cast<std::size_t>(Book->UsedCols));
    for (int r = 0; r < Book->UsedRows; ++r) {
      for (int c = 0; c < Book->UsedCols; ++c) {
        const OleVariant& element = array.At(firstRow + r, firstCol + c);
        TCellView& cell = cells[static_cast<std::size_t>(c)];
        switch (element.GetType()) {
        case VT_I4: cell = {TCell::TKind::Number, static_cast<double>(element.GetInt()), {}}; break;
        case VT_R8: cell = {TCell::TKind::Number, element.GetDouble(), {}}; break;
        // A cell's text ends at its first NUL (TCell::StoredText).
        case VT_BSTR: {
          const std::string_view text = element.GetText();
          cell = {TCell::TKind::Text, 0, text.substr(0, text.find('\0'))};
          break;
        }
        default: cell = {}; break;
        }
      }
      take(r, cells);
    }
  }

private:
  std::shared_ptr<const TWorkbookData> Book;
};

class TOneSheetWorkbook final : public TWorkbookSource {
public:
  explicit TOneSheetWorkbook(std::shared_ptr<const TWorkbookData> book) : Book(std::move(book)) {}
  std::size_t SheetCount() const override { return 1; }
  std::unique_ptr<const TSheetSource> Sheet(std::size_t) const override { return std::make_unique<TArraySheet>(Book); }

private:
  std::shared_ptr<const TWorkbookData> Book;
};

// "C42" → zero-based row 41, column 2; nullopt for anything else.
struct TCellPosition {
  int Row, Column;
};
std::optional<TCellPosition> ParseCellReference(const std::string& text) {
  const workbook::TSheetLimits& grid = workbook::XlsxLimits;
  std::size_t i = 0;
  long col = 0, row = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) && col <= grid.MaxCols)
    col = col * 26 + (std::toupper(static_cast<unsigned char>(text[i++])) - 'A' + 1);
  const std::size_t digitsStart = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && row <= grid.MaxRows)
    row = row * 10 + (text[i++] - '0');
  if (col < 1 || col > grid.MaxCols || i == digitsStart || i != text.size() || row < 1 || row > grid.MaxRows)
    return std::nullopt;
  return TCellPosition{static_cast<int>(row - 1), static_cast<int>(col - 1)};
}

class TRange final : public TAutomationObject {
public:
  TRange(TState state, std::shared_ptr<TWorkbookData> book, int rows, int cols) : TAutomationObject(ServerName) {
    Property("Value", nullptr, [=](const TArgs& args, OleVariant& value) {
      ExpectArgs(args, 0);
      state->RequireRunning();
      if (value.GetType() != (VT_ARRAY | VT_VARIANT))
        throw Exception("A range takes its values as an array of rows and columns.");
      const ArrayBounds rowBounds = value.GetArray().GetRowBounds(), colBounds = value.GetArray().GetColumnBounds();
      if (rowBounds.Count() != rows || colBounds.Count() != cols)
        throw Exception("The values do not fit the range: " + std::to_string(rowBounds.Count()) + " × " +
                        std::to_string(colBounds.Count()) + " values for " + std::to_string(rows) + " × " +
                        std::to_string(cols) + " cells.");
      if (book->Filled)
        throw Exception("The worksheet already holds its values: it takes one range, written at once.");
      // Kept rather than copied: the export's array is its largest allocation.
      OleVariant values = std::move(value);
      OleArray& array = values.GetArray();
      // The sheet holds A1 to the last row and column that hold something,
      // as it is saved; the rest of the range is never read.
      int usedRows = 0, usedCols = 0;
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
          if (HoldsSomething(array.At(rowBounds.Low + r, colBounds.Low + c))) {
            usedRows = r + 1;
            usedCols = std::max(usedCols, c + 1);
          }
      for (int r = 0; r < usedRows; ++r)
        for (int c = 0; c < usedCols; ++c)
          SettleElement(array.At(rowBounds.Low + r, colBounds.Low + c), state->Numbers);
      book->Values = std::move(values);
      book->UsedRows = usedRows;
      book->UsedCols = usedCols;
      book->Filled = true;
    });
  }
};

class TWorksheet final : public TAutomationObject {
public:
  TWorksheet(TState state, std::shared_ptr<TWorkbookData> book) : TAutomationObject(ServerName) {
    Property("Name", nullptr, [=](const TArgs& args, OleVariant& value) {
      ExpectArgs(args, 0);
      state->RequireRunning();
      std::string name(value.GetText());
      workbook::CheckSheetName(name);
      book->Name = std::move(name);
    });
    Property("Range", [=](const TArgs& args) {
      ExpectArgs(args, 2);
      state->RequireRunning();
      const std::string first(args[0].GetText());
      const std::string second(args[1].GetText());
      const std::optional<TCellPosition> from = ParseCellReference(first), to = ParseCellReference(second);
      if (!from || !to)
        throw Exception("\"" + first + "\", \"" + second + "\" is not a range of cells. Give cells such as A1 and C42.");
      if (from->Row != 0 || from->Column != 0)
        throw Exception("The range \"" + first + "\", \"" + second + "\" does not begin at A1, where the values go.");
      return OleVariant(Object(std::make_shared<TRange>(state, book, to->Row + 1, to->Column + 1)));
    });
  }
};

class TWorksheets final : public TAutomationObject {
public:
  TWorksheets(TState state, std::shared_ptr<TWorkbookData> book) : TAutomationObject(ServerName) {
    Property("Item", [=](const TArgs& args) {
      ExpectArgs(args, 1);
      state->RequireRunning();
      if (args[0].GetInt() != 1)
        throw Exception("There is no worksheet number " + std::to_string(args[0].GetInt()) + ".");
      return OleVariant(Object(std::make_shared<TWorksheet>(state, book)));
    });
  }
};

class TWorkbook final : public TAutomationObject {
public:
  TWorkbook(TState state, std::shared_ptr<TWorkbookData> book) : TAutomationObject(ServerName) {
    Property("WorkSheets", [=](const TArgs& args) {
      ExpectArgs(args, 0);
      state->RequireRunning();
      return OleVariant(Object(std::make_shared<TWorksheets>(state, book)));
    });
    Method("SaveAs", [=](const TArgs& args) {
      ExpectArgs(args, 2);
      state->RequireRunning();
      const std::string fileName(args[0].GetText());
      const int formatNumber = args[1].GetInt();
      if (formatNumber != OpenXmlWorkbook && formatNumber != Excel8Workbook)
        throw Exception("File format " + std::to_string(formatNumber) + " is not supported. Save as " +
                        std::to_string(OpenXmlWorkbook) + " (Excel workbook, .xlsx) or " +
                        std::to_string(Excel8Workbook) + " (Excel 97-2003 workbook, .xls).");
      if (fileName.empty())
        throw Exception("The file name is empty. Choose a file name.");
      workbook::SaveWorkbook(TOneSheetWorkbook(book), fileName,
                        formatNumber == OpenXmlWorkbook ? workbook::TFileFormat::Xlsx : workbook::TFileFormat::Xls);
    });
  }
};

class TWorkbooks final : public TAutomationObject {
public:
  explicit TWorkbooks(TState state) : TAutomationObject(ServerName) {
    Method("Add", [=](const TArgs& args) {
      ExpectArgs(args, 1);
      state->RequireRunning();
      if (args[0].GetInt() != OneWorksheetWorkbook)
        throw Exception("Only new workbooks of a single worksheet (template " + std::to_string(OneWorksheetWorkbook) +
                        ") can be added.");
      auto book = std::make_shared<TWorkbookData>();
      state->Workbooks.push_back(std::move(book));
    });
    Property("Item", [=](const TArgs& args) {
      ExpectArgs(args, 1);
      state->RequireRunning();
      const int index = args[0].GetInt();
      if (index < 1 || static_cast<std::size_t>(index) > state->Workbooks.size())
        throw Exception("There is no open workbook number " + std::to_string(index) + ".");
      return OleVariant(Object(std::make_shared<TWorkbook>(state, state->Workbooks[static_cast<std::size_t>(index) - 1])));
    });
  }
};

class TApplication final : public TAutomationObject {
public:
  explicit TApplication(TNumberFormat numbers) : TAutomationObject(ServerName) {
    const TState state = std::make_shared<TApplicationState>();
    state->Numbers = std::move(numbers);
    // The server has no window and asks nothing: both flags are taken and
    // change nothing.
    Property("Visible", nullptr, [](const TArgs& args, OleVariant& value) {
      ExpectArgs(args, 0);
      (void)value.GetBool();
    });
    Property("DisplayAlerts", nullptr, [](const TArgs& args, OleVariant& value) {
      ExpectArgs(args, 0);
      (void)value.GetBool();
    });
    Property("Version", [](const TArgs& args) {
      ExpectArgs(args, 0);
      return OleVariant(std::string(SpreadsheetVersion));
    });
    Property("Workbooks", [=](const TArgs& args) {
      ExpectArgs(args, 0);
      state->RequireRunning();
      return OleVariant(Object(std::make_shared<TWorkbooks>(state)));
    });
    // Unsaved workbooks are dropped: with alerts off there is nobody to ask.
    Method("Quit", [=](const TArgs& args) {
      ExpectArgs(args, 0);
      state->Workbooks.clear();
      state->Quit = true;
    });
  }
};

} // namespace

DispatchRef CreateSpreadsheetApplication(TNumberFormat numbers) {
  return std::make_shared<TApplication>(std::move(numbers));
}

void RegisterSpreadsheetServer(TNumberFormat numbers) {
  RegisterAutomationClass(std::string(SpreadsheetProgId), [numbers](DispatchRef& object) {
    object = CreateSpreadsheetApplication(numbers);
    return S_OK;
  });
}

} // namespace torotare::xls
