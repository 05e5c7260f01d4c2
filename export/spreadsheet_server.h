#pragma once

// The program's own spreadsheet application, reached by automation as
// "Excel.Application". It answers the members the tare table export uses —
// Visible, Workbooks (Add, Item), WorkSheets (Item), Name, Range, Value,
// Version, DisplayAlerts, SaveAs and Quit — and writes real .xlsx and .xls
// files. Failures come back as DISP_E_EXCEPTION with a description that tells
// the user what went wrong and what to do.

#include "export/dispatch.h"

#include <string>
#include <string_view>

namespace torotare::ole {

inline constexpr std::string_view SpreadsheetProgId = "Excel.Application";
inline constexpr std::string_view SpreadsheetVersion = "16.0";

// Makes "Excel.Application" creatable. Texts put into cells that read as
// numbers with `decimalSeparator` (the user's) become numbers, as typed text
// does in a spreadsheet; other texts stay texts.
void RegisterSpreadsheetServer(std::string decimalSeparator);

// A new instance of the application object, as the registration makes them.
DispatchRef CreateSpreadsheetApplication(std::string decimalSeparator);

} // namespace torotare::ole
