#include "platform/user_locale.h"

#include <QLocale>

namespace torotare {

std::string UserDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

} // namespace torotare
