#include "workbook/utf8_text.h"

namespace torotare::workbook {

TUtf8Char DecodeUtf8(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  const std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
  char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
  bool valid = length != 0 && at + length <= text.size();
  for (std::size_t k = 1; valid && k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    valid = (next & 0xC0) == 0x80;
    code = (code << 6) | (next & 0x3F);
  }
  static constexpr char32_t ShortestForLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (valid && (code < ShortestForLength[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
    valid = false;
  return valid ? TUtf8Char{code, length} : TUtf8Char{U'\uFFFD', 1};
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const TUtf8Char c = DecodeUtf8(utf8, at);
    units += c.Code >= 0x10000 ? 2 : 1;
    at += c.Length;
  }
  return units;
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string result;
  result.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const TUtf8Char c = DecodeUtf8(utf8, at);
    if (c.Code >= 0x10000) {
      const char32_t offset = c.Code - 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
      result.push_back(static_cast<char16_t>(c.Code));
    }
    at += c.Length;
  }
  return result;
}

} // namespace torotare::workbook
