#pragma once

#include "export/sheet.h"

#include <span>
#include <string>

namespace torotare::xls {

// Writes `sheet` as an Excel 97-2003 workbook (.xls): its BIFF8 records in
// the "Workbook" stream of a compound file at `file`, read back afterwards to
// make sure the stream arrived whole. Messages name `shownPath`, the file the
// user asked for. Throws save::ESaveError.
void WriteXls(const TSheet& sheet, const std::string& file, const std::string& shownPath);
// The same with several worksheets, in order.
void WriteXls(std::span<const TSheet> sheets, const std::string& file, const std::string& shownPath);

} // namespace torotare::xls
