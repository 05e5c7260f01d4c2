#pragma once

// The rules a name obeys before it goes on a certificate, a curve, a dial or
// a sheet: a tank's serial number, a product line's model name. A document
// that is signed must show what was typed, and a layout must not be handed
// megabytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torotare {

// The most characters (code points) a name may have: what three lines of a
// certificate's title hold at its smallest size, in most scripts.
inline constexpr std::size_t NameMaxCharacters = 100;

// Why `utf8` cannot stand as a name, worded to follow "the name" or "the
// serial number" ("is too long: it has 150 characters, and at most 100 are allowed"), or
// nothing. Refuses, in one pass over the text, a name longer than
// NameMaxCharacters, and the invisible characters that change how the text
// around them is shown: the bidirectional controls (U+202A–U+202E,
// U+2066–U+2069, U+200E, U+200F, U+061C), which can show "TK-\u202e24/056" as
// "TK-650/42", and the other invisible format characters (a zero-width space,
// a soft hyphen, a word joiner, a byte-order mark, tags). The zero-width
// joiner and non-joiner stay: Persian, the Indic scripts and emoji need them,
// and they neither reorder nor hide text. Bytes that are not UTF-8 are left
// to the caller's own check.
std::optional<std::string> NameFault(std::string_view utf8);

} // namespace torotare
