// Number text: any bytes either read as a number or raise EConvertError, and
// every finite double written in the general format reads back to the same
// fifteen significant digits.

#include "fuzz/fuzz_support.h"
#include "model/errors.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace torotare;
using torotare::fuzz::Require;

// The point, the comma, and a separator of two bytes (U+066B, the Arabic
// decimal separator) that a byte-wise reader could split.
constexpr std::string_view Separators[] = {".", ",", "\xd9\xab"};

void ReadAnything(std::string_view text, std::string_view separator) {
  try {
    const long double value = StrToFloat(text, separator);
    Require(std::isfinite(value), "StrToFloat returned a value that is not finite", text);
  } catch (const EConvertError& e) {
    Require(e.GetMessage() == "'" + std::string(text) + "' is not a valid floating point value",
            "EConvertError with another message", e.GetMessage());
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
