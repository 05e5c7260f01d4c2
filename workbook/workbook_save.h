#pragma once

// Saving a workbook: every sheet checked against the format, then written by
// that format's writer into the save's private folder, and only then put in
// the place of the user's file.

#include "workbook/sheet.h"

#include <span>
#include <string>

namespace torotare::workbook {

enum class TFileFormat { Xlsx, Xls };

const TSheetLimits& LimitsOf(TFileFormat format);

// How many times a save reads each sheet's rows: once to check them, then
// once to write them, or twice for .xls, whose string table comes before the
// sheets. A caller that shows a save's progress counts the reads against it.
int SheetReadsOf(TFileFormat format);

// Writes the sheets of `book`, in order, to `path` in `format`; every sheet is
// checked before anything is written, and sheets are made one at a time as
// the writer reads them. Their names must differ, ignoring case. On any
// failure the file at `path` is left as it was and nothing else remains; a
// shortage of memory or of open files is named as such. Throws save::ESaveError.
void SaveWorkbook(const TWorkbookSource& book, const std::string& path, TFileFormat format);

// The same for sheets held whole.
void SaveWorkbook(const TSheet& sheet, const std::string& path, TFileFormat format);
void SaveWorkbook(std::span<const TSheet> sheets, const std::string& path, TFileFormat format);

} // namespace torotare::workbook
