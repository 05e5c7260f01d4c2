#include "model/number_text.h"

#include "model/errors.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace torotare {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void ThrowNotANumber(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// Beyond any exponent that could matter, so that sums of it cannot overflow.
constexpr std::int64_t ExponentLimit = 1'000'000'000'000'000;

} // namespace

long double StrToFloat(std::string_view text, std::string_view decimalSeparator) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin]))
    ++begin;
  while (end > begin && IsBlank(text[end - 1]))
    --end;

  // The number rewritten with a point and without a plus sign, as from_chars
  // reads it.
  std::string plain;
  plain.reserve(end - begin + 1);
  std::size_t i = begin;
  if (i < end && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-')
      plain.push_back('-');
    ++i;
  }

  // The decimal order of magnitude of the first non-zero digit, before the
  // exponent: 0 for 1…9, -1 for 0.1…0.9.
  std::int64_t digitsBeforeSeparator = 0, leadingZeros = 0;
  bool nonZeroSeen = false;
  int mantissaDigits = 0;
  bool seenSeparator = false;
  while (i < end) {
    if (IsDigit(text[i])) {
      nonZeroSeen = nonZeroSeen || text[i] != '0';
      if (!nonZeroSeen)
        ++leadingZeros;
      if (!seenSeparator)
        ++digitsBeforeSeparator;
      plain.push_back(text[i++]);
      ++mantissaDigits;
    } else if (!seenSeparator && !decimalSeparator.empty() &&
               text.substr(i, decimalSeparator.size()) == decimalSeparator) {
      plain.push_back('.');
      i += decimalSeparator.size();
      seenSeparator = true;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0)
    ThrowNotANumber(text);

  std::int64_t exponent = 0;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    plain.push_back('e');
    ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
      negative = text[i] == '-';
      plain.push_back(text[i++]);
    }
    const std::size_t exponentStart = i;
    while (i < end && IsDigit(text[i])) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), ExponentLimit);
      plain.push_back(text[i++]);
    }
    if (i == exponentStart)
      ThrowNotANumber(text);
    if (negative)
      exponent = -exponent;
  }
  if (i != end)
    ThrowNotANumber(text);

  long double value = 0;
  const auto [last, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Out of range below 1 is too small, not too large: it reads as zero of
    // its sign (no length of a tank is that small, and as a stored double it
    // is zero either way). from_chars refuses results below the normal range
    // too, where they would keep a few bits; they read as zero alike.
    const std::int64_t magnitude = digitsBeforeSeparator - leadingZeros - 1 + exponent;
    if (magnitude >= 0)
      ThrowNotANumber(text);
    return plain[0] == '-' ? -0.0L : 0.0L;
  }
  if (error != std::errc() || last != plain.data() + plain.size())
    ThrowNotANumber(text);
  return value;
}

std::size_t FormatGeneral(double value, std::string_view decimalSeparator, char* out) {
  char* p = out;
  if (std::isnan(value)) {
    std::memcpy(p, "NAN", 3);
    return 3;
  }
  if (value < 0) {
    *p++ = '-';
    value = -value;
  }
  if (std::isinf(value)) {
    std::memcpy(p, "INF", 3);
    return static_cast<std::size_t>(p + 3 - out);
  }
  if (value == 0) {
    out[0] = '0'; // also for -0
    return 1;
  }

  // d.dddddddddddddde±x: the value correctly rounded to 15 significant digits.
  char sci[40];
  const auto result = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
  char digits[15];
  int digitCount = 0;
  digits[digitCount++] = sci[0];
  const char* s = sci + 2;
  while (*s != 'e')
    digits[digitCount++] = *s++;
  int exponent = 0;
  std::from_chars(s + (s[1] == '+' ? 2 : 1), result.ptr, exponent);
  while (digitCount > 1 && digits[digitCount - 1] == '0')
    --digitCount;

  auto putSeparator = [&] {
    std::memcpy(p, decimalSeparator.data(), decimalSeparator.size());
    p += decimalSeparator.size();
  };

  if (exponent >= -4 && exponent < 15) {
    if (exponent < 0) {
      *p++ = '0';
      putSeparator();
      for (int z = -1; z > exponent; --z)
        *p++ = '0';
      std::memcpy(p, digits, digitCount);
      p += digitCount;
    } else {
      const int integerDigits = exponent + 1;
      for (int d = 0; d < integerDigits; ++d)
        *p++ = d < digitCount ? digits[d] : '0';
      if (digitCount > integerDigits) {
        putSeparator();
        std::memcpy(p, digits + integerDigits, digitCount - integerDigits);
        p += digitCount - integerDigits;
      }
    }
  } else {
    *p++ = digits[0];
    if (digitCount > 1) {
      putSeparator();
      std::memcpy(p, digits + 1, digitCount - 1);
      p += digitCount - 1;
    }
    *p++ = 'E';
    p = std::to_chars(p, p + 8, exponent).ptr;
  }
  return static_cast<std::size_t>(p - out);
}

std::string FloatToStr(double value, std::string_view decimalSeparator) {
  std::string text(GeneralFormatMaxChars + decimalSeparator.size(), '\0');
  text.resize(FormatGeneral(value, decimalSeparator, text.data()));
  return text;
}

double GeneralFormatNumber(double value) {
  char text[GeneralFormatMaxChars + 1];
  const std::size_t length = FormatGeneral(value, ".", text);
  const double number = static_cast<double>(StrToFloat(std::string_view(text, length), "."));
  assert(std::isfinite(number));
  return number;
}

double TypedNumber(long double value) {
  const double nearest = static_cast<double>(value);
  if (!std::isfinite(nearest) || nearest == 0)
    return nearest;
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, nearest, std::chars_format::scientific, 14);
  double typed = nearest;
  std::from_chars(text, written.ptr, typed);
  return typed;
}

std::string IntToStr(std::int64_t value) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

} // namespace torotare
