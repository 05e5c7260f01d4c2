#pragma once

#include "model/number_format.h"
#include "model/tank_inputs.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace torotare::tables {

// The values an option or a product-line cell allows; an absent bound leaves
// that side open. Both bounds belong to the range, as typed: a bound written
// as a double (0.01) takes the text "0.01", whose extended value lies a hair
// below the double's. No range holds a value beyond a double's, which every
// value is stored in.
struct TRange {
  std::optional<long double> Min{};
  std::optional<long double> Max{};

  bool Contains(long double value) const {
    const auto atBound = [&](long double bound) { return static_cast<double>(value) == static_cast<double>(bound); };
    return value >= -std::numeric_limits<double>::max() && value <= std::numeric_limits<double>::max() &&
           (!Min || value >= *Min || atBound(*Min)) && (!Max || value <= *Max || atBound(*Max));
  }
};

// What a value is and which values it may take: "a whole slider position"
// from 0 to 200. The command line's options and a product-line file's cells
// share these, and so their words.
struct TValueRule {
  std::string_view What{};
  TRange Range{};
};

inline constexpr TValueRule SliderPositionRule{"a whole slider position", {0, SliderMaximum}};
inline constexpr TValueRule LevelStepRule{"a whole number of mm", {1, {}}};
// A dimension's ± limit: --tol-outer and the like, a product line's tol_ cells.
inline constexpr TValueRule ToleranceRule{"a tolerance in mm", {0, {}}};

// `text` as a whole number inside the rule's range, or nothing: a number as
// the options and cells read one (with the user's decimal separator) whose
// value is whole, "5", "5.0" and "1e1" alike; nothing for a fraction, for
// text that is no number, or for a number beyond int.
std::optional<int> ReadWhole(std::string_view text, const TValueRule& rule, const TNumberFormat& numbers);

// The refusal of a value, after the name of what refused it: "takes a whole
// slider position from 0 to 200, not '201'". Bounds in the user's notation.
std::string TakesNot(const TValueRule& rule, std::string_view text, const TNumberFormat& numbers);

// The range as --help states it: "0 to 200", "at least 1", "at most 5", or
// "" for none. Bounds with a point, as every number of the help.
std::string RangeNote(const TRange& range);

} // namespace torotare::tables
