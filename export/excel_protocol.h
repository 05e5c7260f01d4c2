#pragma once

// The numbers and names of Excel's automation object model that the export
// and the spreadsheet server exchange. Both read them from here only.

#include <string_view>

namespace torotare::xls {

inline constexpr std::string_view SpreadsheetProgId = "Excel.Application";

// XlWBATemplate xlWBATWorksheet: "Workbooks.Add" makes a workbook of a single worksheet.
inline constexpr int OneWorksheetWorkbook = -4167;

// XlFileFormat values that "SaveAs" receives.
inline constexpr int OpenXmlWorkbook = 51; // .xlsx, Excel 2007 and later
inline constexpr int Excel8Workbook = 56;  // .xls, Excel 97-2003

// The first version that reads and writes .xlsx (Excel 2007).
inline constexpr int FirstOpenXmlVersion = 12;

} // namespace torotare::xls
