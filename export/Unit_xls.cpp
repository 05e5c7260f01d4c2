#include "export/Unit_xls.h"

#include "export/automation.h"
#include "export/excel_protocol.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace torotare::xls {

namespace {


// The extension as the file name's last full stop after its last folder
// separator begins it; empty when there is none.
std::string ExtractFileExt(const std::string& fileName) {
  const std::size_t dot = fileName.find_last_of("./");
  return dot != std::string::npos && fileName[dot] == '.' ? fileName.substr(dot) : std::string();
}

int FileFormatFor(int version, const std::string& fileName) {
  // Exact comparison: ".XLSX" gets the older format, as it always has.
  return version >= FirstOpenXmlVersion && ExtractFileExt(fileName) == ".xlsx" ? OpenXmlWorkbook : Excel8Workbook;
}

} // namespace

std::string CellName(int row, int column) {
  return std::string(1, static_cast<char>(column + 64)) + std::to_string(row);
}

bool ExportGridToExcel(const TTareGridCells& grid, const std::string& sheetName, const std::string& fileName,
                       const TShowErrorMessage& showError) {
  const int rowCount = grid.RowCount(), colCount = grid.ColCount();
  // Array row r and column c carry grid row r and column c; the header row and
  // the row-number column stay out, and the last row and column stay empty.
  OleVariant data = OleVariant::CreateArray({1, rowCount}, {1, colCount});
  for (int c = 1; c < colCount; ++c)
    for (int r = 1; r < rowCount; ++r)
      data.PutElement(r, c, grid.Cell(c, r));

  OleVariant application = CreateAutomationObject(std::string(SpreadsheetProgId));
  OleVariant worksheet;
  bool success = false;
  try {
    SetProperty(application, "Visible", false);
    CallMethod(GetProperty(application, "Workbooks"), "Add", OneWorksheetWorkbook);
    worksheet = GetProperty(
        GetProperty(GetProperty(GetProperty(application, "Workbooks"), "Item", 1), "WorkSheets"), "Item", 1);
    SetProperty(worksheet, "Name", OleVariant(sheetName));
    // Handed over rather than copied: the array is the export's largest
    // allocation and nothing reads it afterwards.
    SetProperty(GetProperty(worksheet, "Range", OleVariant(CellName(1, 1)), OleVariant(CellName(rowCount, colCount))),
                "Value", std::move(data));

    // The version reads with a point whatever the user's locale.
    const OleVariant versionValue = GetProperty(application, "Version");
    // Only whether it reaches 12 matters, so absurd versions are held in range.
    const int version = static_cast<int>(std::clamp(floorl(StrToFloat(versionValue.ToText(), ".")), 0.0L,
                                                    static_cast<long double>(FirstOpenXmlVersion)));

    SetProperty(application, "DisplayAlerts", false);
    CallMethod(GetProperty(GetProperty(application, "Workbooks"), "Item", 1), "SaveAs", OleVariant(fileName),
               FileFormatFor(version, fileName));
    success = true;
  } catch (const EOleSysError& e) {
    showError(e.GetMessage());
  } catch (...) {
    showError("Error save excel file\nUnknown error");
  }

  // Quit even after a failure, so that no hidden instance stays behind.
  if (!application.IsEmpty()) {
    SetProperty(application, "DisplayAlerts", false);
    CallMethod(application, "Quit");
    application.Clear();
    worksheet.Clear();
  }
  return success;
}

} // namespace torotare::xls
