#pragma once

#include <string>

namespace torotare::workbook {

struct TSheet;

// Writes `sheet` as an Excel 2007 and later workbook (.xlsx, format 51),
// replacing `path` atomically. Throws EWorkbookError.
void SaveXlsx(const TSheet& sheet, const std::string& path);

} // namespace torotare::workbook
