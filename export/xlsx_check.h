#pragma once

#include <span>
#include <string>

namespace torotare::xls {

// Reads a finished .xlsx back before it may replace the user's file: the zip
// directory is intact, every member inflates to its recorded size and
// checksum, every XML part ends with its root element's end tag, the parts a
// workbook needs are there, and the worksheet holds `rowsWithCells` rows.
// libxlsxwriter does not check its writes into temporary files, so a full or
// failing disk can otherwise give a file that no reader opens. Returns what is
// wrong, or "" for a sound file.
std::string XlsxPackageProblem(const std::string& file, long rowsWithCells);
// The same for a workbook of several worksheets: sheet N + 1 holds
// `rowsWithCells[N]` rows.
std::string XlsxPackageProblem(const std::string& file, std::span<const long> rowsWithCells);

} // namespace torotare::xls
