#pragma once

// How the spreadsheet server reads the texts it is given: a number, where the
// text reads as one with the user's separator, as in a spreadsheet.

#include "workbook/sheet.h"

#include <optional>
#include <string>
#include <string_view>

namespace torotare::xls {

// The number a typed text stands for: what it reads as with
// `decimalSeparator`, when that is finite, as in a spreadsheet; nothing for
// any other text.
std::optional<double> NumberFromText(std::string_view text, std::string_view decimalSeparator);

// A cell typed as text: a number by NumberFromText, empty for an empty text,
// text otherwise.
workbook::TCell CellFromText(const std::string& text, const std::string& decimalSeparator);

} // namespace torotare::xls
