#pragma once

#include "save/save_file.h"

#include "workbook/sheet.h"
#include "workbook/sheet_checks.h"

#include <span>
#include <string>

namespace torotare::workbook {

// Writes `book` as an Excel 2007 and later workbook (.xlsx) at `file`, one
// sheet at a time, and reads the finished file back to make sure that every
// part of it arrived whole. `facts` are the checks' findings, one per sheet.
// Messages name `shownPath`, the file the user asked for. Throws save::ESaveError.
//
// The package is written here, on libgsf's zip writer (the one that Gnumeric
// writes its .xlsx files with), rather than by libxlsxwriter: libxlsxwriter
// keeps every worksheet's state until the workbook closes (some 6 KB a sheet
// even when empty) and, to stream rows, one open temporary file per sheet, so
// a product line of 10,000 models took 177 MB and 10,000 open files, or
// 195 MB holding the cells instead (~160 bytes a number). Here a sheet's rows
// go into its deflated part as they are read, and the workbook holds only the
// part records, some 40 bytes a sheet, and one open file.
void WriteXlsx(const TWorkbookSource& book, std::span<const TSheetFacts> facts, const save::TSaveSpace& space,
               const std::string& shownPath);

} // namespace torotare::workbook
