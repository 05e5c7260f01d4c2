// Number text: any bytes either read as a number or raise EConvertError, as
// the reader built on the C library's strtold_l read them before (the same
// texts accepted, the same value, bit for bit, except that a value below the
// normal range is now zero); and every finite double written in the general
// format reads back to the same fifteen significant digits.

#include "fuzz/fuzz_support.h"
#include "model/errors.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace torotare;
using torotare::fuzz::Require;

// The point, the comma, and a separator of two bytes (U+066B, the Arabic
// decimal separator) that a byte-wise reader could split.
constexpr std::string_view Separators[] = {".", ",", "\xd9\xab"};

// The earlier reader: the same grammar checked by hand, then strtold under the
// "C" locale. Empty when it refuses the text.
std::optional<long double> EarlierStrToFloat(std::string_view text, std::string_view separator) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0, end = text.size();
  while (i < end && blank(text[i]))
    ++i;
  while (end > i && blank(text[end - 1]))
    --end;
  std::string plain;
  if (i < end && (text[i] == '+' || text[i] == '-'))
    plain.push_back(text[i++]);
  int digits = 0;
  bool separatorSeen = false;
  while (i < end) {
    if (digit(text[i])) {
      plain.push_back(text[i++]);
      ++digits;
    } else if (!separatorSeen && !separator.empty() && text.substr(i, separator.size()) == separator) {
      plain.push_back('.');
      i += separator.size();
      separatorSeen = true;
    } else {
      break;
    }
  }
  if (digits == 0)
    return std::nullopt;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    plain.push_back('e');
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-'))
      plain.push_back(text[i++]);
    const std::size_t start = i;
    while (i < end && digit(text[i]))
      plain.push_back(text[i++]);
    if (i == start)
      return std::nullopt;
  }
  if (i != end)
    return std::nullopt;
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  const long double value = strtold_l(plain.c_str(), nullptr, cLocale);
  if (std::isinf(value))
    return std::nullopt;
  return value;
}

void ReadAnything(std::string_view text, std::string_view separator) {
  const std::optional<long double> earlier = EarlierStrToFloat(text, separator);
  try {
    const long double value = StrToFloat(text, separator);
    Require(std::isfinite(value), "StrToFloat returned a value that is not finite", text);
    Require(earlier.has_value(), "StrToFloat accepted a text refused before", text);
    const long double expected =
        std::fpclassify(*earlier) == FP_SUBNORMAL ? std::copysign(0.0L, *earlier) : *earlier;
    Require(std::memcmp(&value, &expected, 10) == 0, "StrToFloat read another value than before", text);
  } catch (const EConvertError& e) {
    Require(e.GetMessage() == "'" + std::string(text) + "' is not a valid floating point value",
            "EConvertError with another message", e.GetMessage());
    Require(!earlier.has_value(), "StrToFloat refused a text accepted before", text);
  }
}

// The digits a 15-digit general format keeps, as an exact decimal text.
// Extended precision holds every double and every 15-digit decimal of a
// double's range well inside its own, so rounding the read-back value to 15
// digits again gives exactly the digits that were written.
std::string FifteenDigits(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.14Le", value);
  return text;
}

void RoundTrip(double value, std::string_view separator) {
  char text[GeneralFormatMaxChars + 8];
  std::memset(text, '#', sizeof text);
  const std::size_t length = FormatGeneral(value, separator, text);
  Require(length <= GeneralFormatMaxChars + separator.size(), "FormatGeneral wrote past its room");
  Require(text[GeneralFormatMaxChars + separator.size()] == '#', "FormatGeneral wrote past its room");
  const std::string written(text, length);
  Require(written == FloatToStr(value, separator), "FloatToStr differs from FormatGeneral", written);

  long double back = 0;
  try {
    back = StrToFloat(written, separator);
  } catch (const EConvertError&) {
    torotare::fuzz::Fail("the general format does not read back", written);
  }
  if (value == 0) {
    Require(back == 0 && written == "0", "zero does not read back as \"0\"", written);
    return;
  }
  Require(FifteenDigits(back) == FifteenDigits(value), "15 digits do not survive the round trip",
          written + " -> " + FifteenDigits(back) + " for " + FifteenDigits(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  for (std::string_view separator : Separators)
    ReadAnything(bytes, separator);
  // A separator of the input's own choosing (a locale may set any text),
  // possibly empty, a digit, a sign or an exponent letter.
  if (!bytes.empty()) {
    const std::size_t separatorLength = std::min<std::size_t>(static_cast<unsigned char>(bytes[0]) % 4, size - 1);
    ReadAnything(bytes.substr(1 + separatorLength), bytes.substr(1, separatorLength));
  }

  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof value);
    if (std::isfinite(value))
      for (std::string_view separator : Separators)
        RoundTrip(value, separator);
  }
  return 0;
}
