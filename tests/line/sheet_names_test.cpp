#include "line/sheet_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torotare::line {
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
      {"GRÖSSE", "GRÖSSE (2)"},        // ß folds into ss
      {"0123456789012345678901234567890123", "0123456789012345678901234567890"},
      {"0123456789012345678901234567890xyz", "012345678901234567890123456 (2)"}, // cut to fit the number
  };
  for (const auto& [model, sheet] : expected) {
    SCOPED_TRACE(model);
    EXPECT_EQ(names.Take(model), sheet);
  }
}

// Names that spreadsheet programs take for one sheet, ignoring case, in
// scripts and forms beyond the basic Latin, Greek and Cyrillic letters: the
// second of each pair must not reach the workbook as written. Pairs from the
// Unicode character database's case mappings (CaseFolding.txt).
TEST(SheetNames, IgnoreCaseInEveryScript) {
  const struct {
    const char* What;
    std::string First, Second;
  } pairs[] = {
      {"Romanian comma below", "Rezervor \u0218", "Rezervor \u0219"},                      // Ș ș
      {"Vietnamese", "B\u1EA4M 1", "b\u1EA5m 1"},                                         // BẤM bấm
      {"full-width Latin", "\uFF21\uFF22\uFF23", "\uFF41\uFF42\uFF43"},                 // ＡＢＣ ａｂｃ
      {"Armenian", "\u0532\u0561\u0584", "\u0562\u0561\u0584"},                        // Բաք բաք
      {"sharp s", "Stra\u00DFe", "STRASSE"},                                               // Straße
      {"Greek final sigma and accents", "\u03A3\u038A\u03A3\u03A5\u03A6\u039F\u03A3", "\u03C3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2"},
      {"Georgian Mtavruli", "\u1C90\u1C91 1", "\u10D0\u10D1 1"},                         // ᲐᲑ აბ
      {"Cherokee", "\u13A0\u13A1", "\uAB70\uAB71"},                                     // Ꭰ ꭰ
      {"Deseret, beyond the basic plane", "\U00010400-1", "\U00010428-1"},                 // 𐐀 𐐨
      {"Latin Extended-B digraph", "\u01C4", "\u01C6"},                                   // Ǆ ǆ
      {"Turkish dotted capital I", "\u0130zmir", "i\u0307zmir"},                          // İ, i and a combining dot
      {"composed and decomposed", "Caf\u00E9", "CAFE\u0301"},                             // é, E and a combining acute
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.What);
    TSheetNames names;
    EXPECT_EQ(names.Take(pair.First), pair.First);
    EXPECT_EQ(names.Take(pair.Second), pair.Second + " (2)");
  }

  // Different letters stay different, whatever their case.
  const struct {
    std::string First, Second;
  } distinct[] = {{"Tank-1", "tank-l"}, {"\u0411\u0430\u043A", "\u0411\u043E\u043A"}};
  for (const auto& pair : distinct) {
    SCOPED_TRACE(pair.First);
    TSheetNames names;
    EXPECT_EQ(names.Take(pair.First), pair.First);
    EXPECT_EQ(names.Take(pair.Second), pair.Second);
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
} // namespace torotare::line
