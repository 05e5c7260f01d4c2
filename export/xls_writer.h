#pragma once

#include <string>

namespace torotare::workbook {

struct TSheet;

// Writes `sheet` as an Excel 97-2003 workbook (.xls, format 56): BIFF8
// records in the "Workbook" stream of a compound file, replacing `path`
// atomically. Throws EWorkbookError.
void SaveXls(const TSheet& sheet, const std::string& path);

// The "Workbook" stream's bytes: the records that SaveXls stores.
std::string XlsWorkbookStream(const TSheet& sheet);

} // namespace torotare::workbook
