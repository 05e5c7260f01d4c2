#include "cli/sheet_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torotare::cli {
namespace {

TEST(ValidSheetName, MakesAnyModelNameAcceptable) {
  const struct {
    std::string Model;
    std::string Sheet;
  } cases[] = {
      {"T-600", "T-600"},
      {"T-600/160 [in]: *new?*", "T-600_160 _in__ _new__"}, // every character Excel refuses
      {"a\\b", "a_b"},
      {"'quoted'", "quoted"},
      {"''", "Model"},
      {"", "Model"},
      {"Bak 0123456789012345678901234567890", "Bak 012345678901234567890123456"}, // 31 characters
      {"Tank 01234567890123456789012345'x", "Tank 01234567890123456789012345"}, // cut, then the apostrophe dropped
      // 31 characters of Cyrillic are 62 bytes: the cut counts characters.
      {"Бак тороидальный наружный 650х200 мм", "Бак тороидальный наружный 650х2"},
      // A character beyond the basic plane counts twice, as in Excel, and is never split.
      {"123456789012345678901234567890\xF0\x9F\x9B\xA2", "123456789012345678901234567890"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Model);
    EXPECT_EQ(ValidSheetName(c.Model), c.Sheet);
  }
}

TEST(SheetNames, UniqueIgnoringCaseAmongSummaryAndEarlierSheets) {
  TSheetNames names;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"T-600", "T-600"},
      {"t-600", "t-600 (2)"},        // Excel takes names that differ only in case for one
      {"T-600 (2)", "T-600 (2) (2)"}, // a model may itself be named like a copy
      {"T/600", "T_600"},
      {"T:600", "T_600 (2)"},          // two names made the same by the rule
      {"summary", "summary (2)"},      // the first sheet's name is taken
      {"HISTORY", "HISTORY (2)"},      // Excel keeps this one for itself
      {"БАК-1", "БАК-1"},
      {"бак-1", "бак-1 (2)"},          // case ignored in Cyrillic too
      {"Ёмкость", "Ёмкость"},
      {"ёМКОСТЬ", "ёМКОСТЬ (2)"},
      {"Größe", "Größe"},
      {"GRÖSSE", "GRÖSSE"},            // no letter folds into two
      {"0123456789012345678901234567890123", "0123456789012345678901234567890"},
      {"0123456789012345678901234567890xyz", "012345678901234567890123456 (2)"}, // cut to fit the number
  };
  for (const auto& [model, sheet] : expected) {
    SCOPED_TRACE(model);
    EXPECT_EQ(names.Take(model), sheet);
  }
}

TEST(SheetNames, CountsPastNine) {
  TSheetNames names;
  std::string last;
  for (int i = 0; i < 12; ++i)
    last = names.Take("Bak 0123456789012345678901234567890");
  EXPECT_EQ(last, "Bak 0123456789012345678901 (12)");
  EXPECT_EQ(last.size(), 31u);
}

} // namespace
} // namespace torotare::cli
