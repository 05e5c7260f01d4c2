#pragma once

#include "workbook/sheet.h"
#include "workbook/sheet_checks.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace torotare::workbook {

// Takes the stream a piece at a time, in order.
using TStreamSink = std::function<void(std::string_view piece)>;

// The "Workbook" stream of an Excel 97-2003 workbook (BIFF8) holding the
// sheets of `book`, in order, sharing one string table; the first is the one
// selected when the workbook opens. The globals substream and one worksheet
// substream per sheet, each with the records that the format's published
// grammar requires, in its order. `facts` are the checks' findings, one per
// sheet. The stream goes to `emit` one substream at a time: it is never held
// whole, and each sheet is read twice (once for the string table and its
// size, once to be written).
void WriteXlsWorkbookStream(const TWorkbookSource& book, std::span<const TSheetFacts> facts,
                            const TStreamSink& emit);

// The whole stream of sheets that passed the checks, at once.
std::string XlsWorkbookStream(const TSheet& sheet);
std::string XlsWorkbookStream(std::span<const TSheet> sheets);

} // namespace torotare::workbook
