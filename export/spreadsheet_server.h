#pragma once

// The program's own spreadsheet application, reached by automation as
// "Excel.Application". It answers exactly the members the tare table export
// calls, and nothing else:
//
//   application  Visible (put), Workbooks (get), Version (get),
//                DisplayAlerts (put), Quit (method)
//   workbooks    Add (method), Item (get)
//   workbook     WorkSheets (get), SaveAs (method)
//   worksheets   Item (get)
//   worksheet    Name (put), Range (get)
//   range        Value (put)
//
// and writes real .xlsx and .xls files. Failures come back as
// DISP_E_EXCEPTION with a description that tells the user what went wrong and
// what to do.

#include "export/dispatch.h"
#include "export/excel_protocol.h" // SpreadsheetProgId, under which it registers
#include "model/number_format.h"

#include <string>
#include <string_view>

namespace torotare::xls {

inline constexpr std::string_view SpreadsheetVersion = "16.0";

// Makes "Excel.Application" creatable. Texts put into cells that read as
// numbers in the user's notation (`numbers`) become numbers, as typed text
// does in a spreadsheet; other texts stay texts.
void RegisterSpreadsheetServer(TNumberFormat numbers);

// A new instance of the application object, as the registration makes them.
DispatchRef CreateSpreadsheetApplication(TNumberFormat numbers);

} // namespace torotare::xls
