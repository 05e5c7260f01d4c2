#include "line/sheet_names.h"

#include "workbook/sheet.h"
#include "workbook/utf8_text.h"

#include <cstddef>
#include <memory>

#include <glib.h>

namespace torotare::line {

namespace {

using workbook::DecodeUtf8;
using workbook::MaxSheetNameLength;

struct TGlibFree {
  void operator()(gchar* text) const { g_free(text); }
};
using TGlibText = std::unique_ptr<gchar, TGlibFree>;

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

std::size_t Utf16Units(char32_t code) { return code >= 0x10000 ? 2 : 1; }

// The longest start of `name` that fits in `units` UTF-16 units, without a
// trailing apostrophe.
std::string CutTo(const std::string& name, std::size_t units) {
  std::size_t used = 0, at = 0;
  while (at < name.size()) {
    const workbook::TUtf8Char c = DecodeUtf8(name, at);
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
  std::string valid;
  valid.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const workbook::TUtf8Char c = DecodeUtf8(text, at);
    AppendUtf8(valid, c.Code);
    at += c.Length;
  }
  // Decomposed on both sides of the folding, as Unicode's canonical caseless
  // match asks: a folded letter may compose differently from its source.
  const TGlibText decomposed(g_utf8_normalize(valid.data(), static_cast<gssize>(valid.size()), G_NORMALIZE_NFD));
  const TGlibText folded(g_utf8_casefold(decomposed.get(), -1));
  // GLib folds the Cherokee letters crosswise (Ꭰ to ꭰ, ꭰ to Ꭰ, where Unicode
  // folds both to Ꭰ): the lower case of each folded letter gives the pair one
  // form and leaves every other folded letter as it is.
  std::string lower;
  for (const gchar* at = folded.get(); *at != '\0'; at = g_utf8_next_char(at))
    AppendUtf8(lower, g_unichar_tolower(g_utf8_get_char(at)));
  const TGlibText again(g_utf8_normalize(lower.c_str(), -1, G_NORMALIZE_NFD));
  return again.get();
}

std::string ValidSheetName(std::string_view modelName) {
  std::string name;
  const std::string source(modelName);
  for (std::size_t at = 0; at < source.size();) {
    const workbook::TUtf8Char c = DecodeUtf8(source, at);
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

} // namespace torotare::line
