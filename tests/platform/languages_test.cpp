#include "platform/translations.h"
#include "platform/user_locale.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <string>

namespace torotare::platform {
namespace {

struct TLanguageCase {
  const char* Name;
  QStringList UiLanguages; // as QLocale::uiLanguages() lists them
  const char* Texts;       // the locale of the program's texts
  const char* Save;        // Qt's own, as the save dialog's button shows it
};

void PrintTo(const TLanguageCase& c, std::ostream* out) { *out << c.Name; }

class LanguageTest : public ::testing::TestWithParam<TLanguageCase> {};

// The expected buttons are those of Debian's qt6-translations-l10n.
TEST_P(LanguageTest, QtSpeaksAsTheWindowDoesWhereItHasNoOtherWish) {
  const TLanguageCase& c = GetParam();
  EXPECT_EQ(TextsLocale(c.UiLanguages).name().toStdString(), c.Texts);
  const TTranslations translations(c.UiLanguages);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save").toStdString(), c.Save);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageTest,
    ::testing::Values(
        // The window speaks Russian, as written: so do Qt's dialogs.
        TLanguageCase{"C_UTF_8", {"C"}, "ru_RU", "Сохранить"},
        TLanguageCase{"no_translation", {"eo"}, "ru_RU", "Сохранить"},
        TLanguageCase{"ru_UA", {"ru-UA", "ru-Cyrl-UA", "ru"}, "ru_UA", "Сохранить"},
        TLanguageCase{"uk_UA", {"uk-UA", "uk-Cyrl-UA", "uk"}, "uk_UA", "Зберегти"},
        TLanguageCase{"en_GB", {"en-GB", "en-Latn-GB", "en"}, "en_GB", "Save"},
        // German first: Qt has it, the window does not and speaks Ukrainian.
        TLanguageCase{"de_then_uk", {"de-DE", "de", "uk"}, "uk_UA", "Speichern"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DateText, HasTheYearsFourDigitsInEveryLanguage) {
  const struct {
    const char* Locale;
    const char* Expected; // the locale's short date, its year written whole
  } cases[] = {{"ru_RU", "15.12.2026"}, {"uk_UA", "15.12.2026"}, {"en_US", "12/15/2026"},
               {"en_GB", "15/12/2026"}, {"de_DE", "15.12.2026"}, {"zh_CN", "2026/12/15"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Locale);
    EXPECT_EQ(DateText(QDate(2026, 12, 15), QLocale(QString::fromUtf8(c.Locale))).toStdString(), c.Expected);
  }
}

TEST(UserDateToday, IsWrittenAsTheWindowsLanguageWritesIt) {
  // Under C.UTF-8 the window speaks Russian: day, month and the whole year.
  // Today is read on either side, for a run that crosses midnight.
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  const std::string before = DateText(QDate::currentDate(), russian).toStdString();
  const std::string today = UserDateToday();
  const std::string after = DateText(QDate::currentDate(), russian).toStdString();
  EXPECT_TRUE(today == before || today == after) << today << " is neither " << before << " nor " << after;
  EXPECT_TRUE(QRegularExpression(R"(^\d\d\.\d\d\.\d{4}$)").match(QString::fromStdString(today)).hasMatch()) << today;
}

} // namespace
} // namespace torotare::platform
