#include "model/number_text.h"

#include "model/errors.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace torotare {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void ThrowNotANumber(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// strtold under the "C" locale, whatever the process's LC_NUMERIC says: the
// text has been checked and rewritten with a point by then.
long double ParseCLocale(const char* text) {
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  return strtold_l(text, nullptr, cLocale);
}

} // namespace

long double StrToFloat(std::string_view text, std::string_view decimalSeparator) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin]))
    ++begin;
  while (end > begin && IsBlank(text[end - 1]))
    --end;

  std::string plain;
  plain.reserve(end - begin + 1);
  std::size_t i = begin;
  if (i < end && (text[i] == '+' || text[i] == '-'))
    plain.push_back(text[i++]);

  int mantissaDigits = 0;
  bool seenSeparator = false;
  while (i < end) {
    if (IsDigit(text[i])) {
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

  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    plain.push_back('e');
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-'))
      plain.push_back(text[i++]);
    const std::size_t exponentStart = i;
    while (i < end && IsDigit(text[i]))
      plain.push_back(text[i++]);
    if (i == exponentStart)
      ThrowNotANumber(text);
  }
  if (i != end)
    ThrowNotANumber(text);

  const long double value = ParseCLocale(plain.c_str());
  // Overflow gives infinity; underflow quietly gives zero or a subnormal.
  if (std::isinf(value))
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

std::string IntToStr(std::int64_t value) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

} // namespace torotare
