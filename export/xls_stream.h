#pragma once

#include "export/sheet.h"

#include <span>
#include <string>

namespace torotare::xls {

// The "Workbook" stream of an Excel 97-2003 workbook (BIFF8) holding `sheet`:
// the globals substream and one worksheet substream, each with the records
// that the format's published grammar requires, in its order.
std::string XlsWorkbookStream(const TSheet& sheet);

// The same for several worksheets, in order, sharing one string table; the
// first is the one selected when the workbook opens.
std::string XlsWorkbookStream(std::span<const TSheet> sheets);

} // namespace torotare::xls
