#pragma once

#include "export/sheet.h"

#include <span>
#include <string>

namespace torotare::xls {

// Writes `sheet` as an Excel 2007 and later workbook (.xlsx) at `file`, with
// every temporary file of libxlsxwriter in `scratchFolder`, and reads the
// finished file back to make sure it is whole. Messages name `shownPath`, the
// file the user asked for. Throws save::ESaveError.
void WriteXlsx(const TSheet& sheet, const std::string& file, const std::string& scratchFolder,
               const std::string& shownPath);
// The same with several worksheets, in order.
void WriteXlsx(std::span<const TSheet> sheets, const std::string& file, const std::string& scratchFolder,
               const std::string& shownPath);

} // namespace torotare::xls
