#include "cli/sheet_names.h"

#include "export/sheet.h"
#include "export/utf8_text.h"

#include <cstddef>

namespace torotare::cli {

namespace {

using xls::DecodeUtf8;
using xls::MaxSheetNameLength;

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

char32_t LowerCase(char32_t c) {
  // Capital and small letter side by side, the capital first (even code).
  const auto paired = [&](char32_t first, char32_t last) { return c >= first && c <= last && c % 2 == first % 2; };
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return c + 0x20;
  if (paired(0x100, 0x137) || paired(0x14A, 0x177) || paired(0x460, 0x481) || paired(0x48A, 0x4BF) ||
      paired(0x4D0, 0x52F))
    return c + 1;
  if (paired(0x139, 0x148) || paired(0x179, 0x17E) || paired(0x4C1, 0x4CE))
    return c + 1;
  if (c == 0x178)
    return 0xFF;
  if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
    return c + 0x20;
  if (c >= 0x400 && c <= 0x40F)
    return c + 0x50;
  switch (c) {
  case 0x386: return 0x3AC;
  case 0x388: case 0x389: case 0x38A: return c + 0x25;
  case 0x38C: return 0x3CC;
  case 0x38E: case 0x38F: return c + 0x3F;
  case 0x4C0: return 0x4CF;
  default: return c;
  }
}

std::size_t Utf16Units(char32_t code) { return code >= 0x10000 ? 2 : 1; }

// The longest start of `name` that fits in `units` UTF-16 units, without a
// trailing apostrophe.
std::string CutTo(const std::string& name, std::size_t units) {
  std::size_t used = 0, at = 0;
  while (at < name.size()) {
    const xls::TUtf8Char c = DecodeUtf8(name, at);
    if (used + Utf16Units(c.Code) > units)
      break;
    used += Utf16Units(c.Code);
    at += c.Length;
  }
  std::string cut = name.substr(0, at);
  while (!cut.empty() && cut.back() == '\'')
    cut.pop_back();
  return cut;
}

} // namespace

std::string FoldCase(std::string_view text) {
  const std::string source(text);
  std::string folded;
  folded.reserve(source.size());
  for (std::size_t at = 0; at < source.size();) {
    const xls::TUtf8Char c = DecodeUtf8(source, at);
    AppendUtf8(folded, LowerCase(c.Code));
    at += c.Length;
  }
  return folded;
}

std::string ValidSheetName(std::string_view modelName) {
  std::string name;
  const std::string source(modelName);
  for (std::size_t at = 0; at < source.size();) {
    const xls::TUtf8Char c = DecodeUtf8(source, at);
    const bool refused = c.Code < 0x20 || c.Code == 0x7F || std::u32string_view(U":\\/?*[]").find(c.Code) !=
                                                                  std::u32string_view::npos;
    AppendUtf8(name, refused ? U'_' : c.Code);
    at += c.Length;
  }
  name = CutTo(name, MaxSheetNameLength);
  std::size_t lead = 0;
  while (lead < name.size() && name[lead] == '\'')
    ++lead;
  name.erase(0, lead);
  return name.empty() ? "Model" : name;
}

TSheetNames::TSheetNames() {
  Taken.insert(FoldCase(SummarySheetName));
  Taken.insert(FoldCase("History"));
}

bool TSheetNames::IsFree(const std::string& name) const { return !Taken.contains(FoldCase(name)); }

std::string TSheetNames::Take(std::string_view modelName) {
  const std::string base = ValidSheetName(modelName);
  std::string name = base;
  for (int copy = 2; !IsFree(name); ++copy) {
    const std::string suffix = " (" + std::to_string(copy) + ")";
    name = CutTo(base, MaxSheetNameLength - suffix.size()) + suffix;
  }
  Taken.insert(FoldCase(name));
  return name;
}

} // namespace torotare::cli
