#include "model/name_text.h"

#include <cstdio>

namespace torotare {

namespace {

// The next code point of `text` at `at`, moving `at` past it; a stray byte
// counts as one character of its own.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (length == 1 || at + length > text.size()) {
    ++at;
    return lead;
  }
  char32_t c = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) c = (c << 6) | (byte(at + i) & 0x3F);
  at += length;
  return c;
}

// The name of an invisible format character a name may not hold, or nullptr.
const char* InvisibleFormatCharacter(char32_t c) {
  switch (c) {
  case 0x00AD: return "SOFT HYPHEN";
  case 0x061C: return "ARABIC LETTER MARK";
  case 0x180E: return "MONGOLIAN VOWEL SEPARATOR";
  case 0x200B: return "ZERO WIDTH SPACE";
  case 0x200E: return "LEFT-TO-RIGHT MARK";
  case 0x200F: return "RIGHT-TO-LEFT MARK";
  case 0x202A: return "LEFT-TO-RIGHT EMBEDDING";
  case 0x202B: return "RIGHT-TO-LEFT EMBEDDING";
  case 0x202C: return "POP DIRECTIONAL FORMATTING";
  case 0x202D: return "LEFT-TO-RIGHT OVERRIDE";
  case 0x202E: return "RIGHT-TO-LEFT OVERRIDE";
  case 0x2060: return "WORD JOINER";
  case 0x2061: return "FUNCTION APPLICATION";
  case 0x2062: return "INVISIBLE TIMES";
  case 0x2063: return "INVISIBLE SEPARATOR";
  case 0x2064: return "INVISIBLE PLUS";
  case 0x2066: return "LEFT-TO-RIGHT ISOLATE";
  case 0x2067: return "RIGHT-TO-LEFT ISOLATE";
  case 0x2068: return "FIRST STRONG ISOLATE";
  case 0x2069: return "POP DIRECTIONAL ISOLATE";
  case 0xFEFF: return "ZERO WIDTH NO-BREAK SPACE";
  default: break;
  }
  if (c >= 0xFFF9 && c <= 0xFFFB) return "an interlinear annotation character";
  if (c >= 0x1D173 && c <= 0x1D17A) return "a musical formatting character";
  if (c == 0xE0001 || (c >= 0xE0020 && c <= 0xE007F)) return "a tag character";
  return nullptr;
}

std::string CodePointText(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

} // namespace

std::optional<std::string> NameFault(std::string_view utf8) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, at);
    if (++characters > NameMaxCharacters)
      break;
    if (const char* name = InvisibleFormatCharacter(c))
      return "holds " + CodePointText(c) + " " + name +
             ", an invisible character that changes how the text around it is shown";
  }
  if (characters > NameMaxCharacters) {
    // Counted to the end only now that it is too long: still one pass.
    std::size_t total = 0;
    for (std::size_t at = 0; at < utf8.size(); ++total) NextCodePoint(utf8, at);
    return "is too long: it has " + std::to_string(total) + " characters, and at most " +
           std::to_string(NameMaxCharacters) + " are allowed";
  }
  return std::nullopt;
}

} // namespace torotare
