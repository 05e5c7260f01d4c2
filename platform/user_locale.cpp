#include "platform/user_locale.h"

#include "platform/translations.h"

namespace torotare::platform {

namespace {

// The locale's short date format with its year, two digits or four, written
// with four. Text in quotes is left as it stands.
QString WithFullYear(const QString& format) {
  QString result;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    if (c == u'\'') {
      quoted = !quoted;
      result += c;
      ++i;
      continue;
    }
    if (quoted || c != u'y') {
      result += c;
      ++i;
      continue;
    }
    while (i < format.size() && format[i] == u'y')
      ++i;
    result += QStringLiteral("yyyy");
  }
  return result;
}

} // namespace

std::string UserDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

QString DateText(QDate date, const QLocale& locale) {
  return locale.toString(date, WithFullYear(locale.dateFormat(QLocale::ShortFormat)));
}

std::string UserDateToday() {
  return DateText(QDate::currentDate(), TextsLocale(QLocale::system().uiLanguages())).toStdString();
}

} // namespace torotare::platform
