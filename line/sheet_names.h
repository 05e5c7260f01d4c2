#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace torotare::line {

// The product line's workbook opens with this sheet; the models' sheets follow.
inline constexpr std::string_view SummarySheetName = "Summary";

// A model's name made into a name Excel accepts for a sheet: each of
// : \ / ? * [ ] and each control character becomes '_', the name is cut to 31
// characters (counted as Excel counts them, in UTF-16 units, never inside a
// character), apostrophes at either end are dropped, and a name left empty
// becomes "Model".
std::string ValidSheetName(std::string_view modelName);

// Hands out the models' sheet names in file order: each valid, and unique,
// ignoring case as Excel does, among "Summary", Excel's reserved "History" and
// the names handed out before. A name already taken gets " (2)", " (3)" … (the
// first free one), cutting the name so that the whole still fits in 31.
class TSheetNames {
public:
  TSheetNames();
  std::string Take(std::string_view modelName);

private:
  bool IsFree(const std::string& name) const;
  std::unordered_set<std::string> Taken; // as FoldCase gives them
};

// `text` in the form in which names that Excel, LibreOffice or Gnumeric take
// for the same sheet compare equal: Unicode's canonical caseless match, the
// text decomposed (NFD), case-folded in full (ß as ss, Ǆ as ǆ, full-width
// letters as their small forms, any script) and decomposed again, with GLib's
// tables. Malformed UTF-8 reads as U+FFFD, as in the checks.
std::string FoldCase(std::string_view text);

} // namespace torotare::line
