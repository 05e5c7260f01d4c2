#pragma once

// How the spreadsheet server reads the texts it is given: a number, where the
// text reads as one in the user's notation, as in a spreadsheet.

#include "model/number_format.h"
#include "workbook/sheet.h"

#include <optional>
#include <string>
#include <string_view>

namespace torotare::xls {

// The number a typed text stands for: what it reads as in `numbers`, when
// that is finite, as in a spreadsheet; nothing for
// any other text.
std::optional<double> NumberFromText(std::string_view text, const TNumberFormat& numbers);

// A cell typed as text: a number by NumberFromText, empty for an empty text,
// text otherwise.
workbook::TCell CellFromText(const std::string& text, const TNumberFormat& numbers);

} // namespace torotare::xls
