#pragma once

// The column model's texts in the reader's language: the certificate's table
// pages and the window's tools head their columns with these.

#include "tables/columns.h"

#include <QString>

namespace torotare::report {

// The column's header translated in the context "TColumns", its unit's name
// or symbol translated and put in.
QString ColumnHeader(const tables::TColumn& column, const TUnits& units);

// The unit's symbol as a text after a number ("л", "дюйм"), translated.
QString UnitText(tables::TQuantity quantity, const TUnits& units);

} // namespace torotare::report
