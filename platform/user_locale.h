#pragma once

#include <string>

namespace torotare::platform {

// The decimal separator of the user's locale, as Qt reads it from LC_ALL,
// LC_NUMERIC or LANG. The window and the command line read and write every
// number with it.
std::string UserDecimalSeparator();

// Today's date as the user's locale writes dates in short (15.12.2026 in
// Russian), for what the programs issue.
std::string UserDateToday();

} // namespace torotare::platform
