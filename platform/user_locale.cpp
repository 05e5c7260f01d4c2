#include "platform/user_locale.h"

#include <QDate>
#include <QLocale>

namespace torotare::platform {

std::string UserDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

std::string UserDateToday() {
  return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

} // namespace torotare::platform
