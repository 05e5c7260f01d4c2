#pragma once

// Saving a one-sheet workbook: the sheet checked against the format, written
// by that format's writer into the save's private folder, and only then put
// in the place of the user's file.

#include "export/sheet.h"

#include <span>
#include <string>

namespace torotare::xls {

enum class TFileFormat { Xlsx, Xls };

const TSheetLimits& LimitsOf(TFileFormat format);

// Writes `sheet` to `path` in `format`. On any failure the file at `path` is
// left as it was and nothing else remains. Throws save::ESaveError.
void SaveWorkbook(const TSheet& sheet, const std::string& path, TFileFormat format);

// The same for a workbook of several sheets, in order; every sheet is checked
// before anything is written. Their names must differ.
void SaveWorkbook(std::span<const TSheet> sheets, const std::string& path, TFileFormat format);

} // namespace torotare::xls
