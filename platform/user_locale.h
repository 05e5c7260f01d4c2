#pragma once

#include <QDate>
#include <QLocale>

#include <string>

namespace torotare::platform {

// The decimal separator of the user's locale, as Qt reads it from LC_ALL,
// LC_NUMERIC or LANG. The window and the command line read and write every
// number with it.
std::string UserDecimalSeparator();

// `date` as `locale` writes dates in short, though always with the year's four
// digits: 15.12.2026 in Russian and Ukrainian, 12/15/2026 in American English.
// A certificate outlives a century's two digits.
QString DateText(QDate date, const QLocale& locale);

// Today's date, for what the programs issue, in the language their texts
// speak (TextsLocale of the user's UI languages): Russian under C.UTF-8.
std::string UserDateToday();

} // namespace torotare::platform
