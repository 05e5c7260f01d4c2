#pragma once

#include "model/units.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace torotare {

// How a program reads and shows numbers: the user's decimal separator, read
// once at the program's edge (the window's locale, the command line's), and
// the units of every length and volume typed and shown. Every level is shown
// to 0.01 of its unit and every volume to 0.001 of its own (tables/columns.h
// rounds each kind of quantity); the text itself is the general format.
// Made from the separator alone it is in mm and litres, as the form is.
struct TNumberFormat {
  std::string DecimalSeparator = ".";
  TUnits Units;

  TNumberFormat() = default;
  TNumberFormat(std::string_view decimalSeparator, TUnits units = {})
      : DecimalSeparator(decimalSeparator), Units(units) {}
  TNumberFormat(const char* decimalSeparator, TUnits units = {}) : TNumberFormat(std::string_view(decimalSeparator), units) {}
  TNumberFormat(const std::string& decimalSeparator, TUnits units = {})
      : TNumberFormat(std::string_view(decimalSeparator), units) {}

  // `value` in the general format (FloatToStr).
  std::string Text(double value) const;
  // A number the user typed (StrToFloat): raises EConvertError for a text
  // that is not one.
  long double Read(std::string_view text) const;
  // The bytes a number's text of at most `characters` characters takes in
  // this notation, its decimal separator's own bytes counted.
  std::size_t Room(std::size_t characters) const { return characters + DecimalSeparator.size(); }

  bool operator==(const TNumberFormat&) const = default;
};

} // namespace torotare
