#pragma once

// Reading the sheet's UTF-8 texts the way both formats count and store them.

#include <cstddef>
#include <string>
#include <string_view>

namespace torotare::workbook {

// One character of UTF-8 text starting at byte `at`. A malformed or overlong
// sequence, a surrogate or a value beyond U+10FFFF reads as U+FFFD one byte
// long, so that a stray byte costs one character rather than the save. The
// checks and the writers read texts alike through this.
struct TUtf8Char {
  char32_t Code;
  std::size_t Length;
};
TUtf8Char DecodeUtf8(std::string_view text, std::size_t at);

// Excel counts lengths in UTF-16 units: a character beyond the basic plane
// (a four-byte UTF-8 sequence) counts twice.
std::size_t Utf16Length(std::string_view utf8);

std::u16string Utf16FromUtf8(std::string_view utf8);

} // namespace torotare::workbook
