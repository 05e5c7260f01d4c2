#include "tables/value_rules.h"

#include "model/errors.h"
#include "model/number_text.h"

#include <cmath>

namespace torotare::tables {

namespace {

std::string Bound(long double value, std::string_view decimalSeparator) {
  return FloatToStr(static_cast<double>(value), decimalSeparator);
}

std::string RangeWords(const TRange& range, std::string_view decimalSeparator, bool forHelp) {
  const auto bound = [&](long double value) { return Bound(value, decimalSeparator); };
  if (range.Min && range.Max)
    return (forHelp ? "" : "from ") + bound(*range.Min) + " to " + bound(*range.Max);
  if (range.Min)
    return (forHelp ? "at least " : "of at least ") + bound(*range.Min);
  if (range.Max)
    return (forHelp ? "at most " : "of at most ") + bound(*range.Max);
  return "";
}

} // namespace

std::optional<int> ReadWhole(std::string_view text, const TValueRule& rule, const TNumberFormat& numbers) {
  long double value = 0;
  try {
    value = numbers.Read(text);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
  if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) ||
      value != truncl(value) || !rule.Range.Contains(value))
    return std::nullopt;
  return static_cast<int>(value);
}

std::string TakesNot(const TValueRule& rule, std::string_view text, const TNumberFormat& numbers) {
  const std::string range = RangeWords(rule.Range, numbers.DecimalSeparator, false);
  return "takes " + std::string(rule.What) + (range.empty() ? "" : " " + range) + ", not '" + std::string(text) + "'";
}

std::string RangeNote(const TRange& range) { return RangeWords(range, ".", true); }

} // namespace torotare::tables
