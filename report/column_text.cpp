#include "report/column_text.h"

#include <QCoreApplication>

#include <string>

namespace torotare::report {

namespace {

QString Translated(std::string_view text) {
  return QCoreApplication::translate("TColumns", std::string(text).c_str());
}

} // namespace

QString UnitText(tables::TQuantity quantity, const TUnits& units) {
  return Translated(tables::UnitSymbolText(quantity, units));
}

QString ColumnHeader(const tables::TColumn& column, const TUnits& units) {
  if (column.Header.empty())
    return Translated(tables::UnitHeader(column.Quantity, units));
  const QString header = Translated(column.Header);
  return header.contains(QLatin1String("%1")) ? header.arg(UnitText(column.Quantity, units)) : header;
}

} // namespace torotare::report
