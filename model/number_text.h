#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torotare {

// Reads a number typed by the user: optional blanks around it, an optional
// sign, digits with at most one `decimalSeparator` among them, and an optional
// exponent (E or e, optional sign, digits). No thousands separators, no inf,
// nan or hexadecimal. Raises EConvertError "'<text>' is not a valid floating
// point value" for anything else, including a value beyond long double's range.
// The value is the nearest long double; one below its normal range reads as
// zero of its sign.
long double StrToFloat(std::string_view text, std::string_view decimalSeparator);

// Room for any text FormatGeneral writes, plus the separator's bytes.
inline constexpr std::size_t GeneralFormatMaxChars = 32;

// The general number format: at most 15 significant digits, trailing zeros and
// a trailing separator dropped, no thousands separator. Plain notation for 0
// and for 0.0001 <= |value| < 1e15 (after rounding to 15 digits), otherwise
// mantissa, "E" and the exponent ("1E15", "-2.5E-5"). Writes into `out`, which
// must hold GeneralFormatMaxChars + decimalSeparator.size() bytes, and returns
// the length written. No allocation, no locale look-up.
std::size_t FormatGeneral(double value, std::string_view decimalSeparator, char* out);

std::string FloatToStr(double value, std::string_view decimalSeparator);

// The number `value` stands for once shown in the general format and read
// back: what a spreadsheet holds for a cell it was given as the shown text,
// whatever the separator (the digits are the same). `value` must be finite
// and well inside double's range, as a table's litres and levels are.
double GeneralFormatNumber(double value);

// The double nearest `value` rounded to 15 significant digits: a value typed
// in one unit and carried in another comes back as typed (an inch typed as
// 0.098425197 is 2.500000004 mm, and 0.09842519699999999 in again), where
// the conversions' last bits would otherwise show. No locale look-up.
double TypedNumber(long double value);

// "%i": a plain decimal integer.
std::string IntToStr(std::int64_t value);

} // namespace torotare
