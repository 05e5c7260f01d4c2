#pragma once

#include "model/units.h"

#include <string>
#include <string_view>

namespace torotare {

// How a program reads and shows numbers: the user's decimal separator, read
// once at the program's edge (the window's locale, the command line's), and
// the units of every length and volume typed and shown. Every level is shown
// to 0.01 of its unit and every volume to 0.001 of its own (tables/columns.h
// rounds each kind of quantity); the text itself is the general format.
struct TNumberFormat {
  std::string DecimalSeparator = ".";
  TUnits Units;

  // `value` in the general format (FloatToStr).
  std::string Text(double value) const;
  // A number the user typed (StrToFloat): raises EConvertError for a text
  // that is not one.
  long double Read(std::string_view text) const;

  bool operator==(const TNumberFormat&) const = default;
};

} // namespace torotare
