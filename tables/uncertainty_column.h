#pragma once

// The expanded uncertainty of a table's volumes from the tank's tolerances,
// as one more column of the column model: the tare table printed, saved and
// drawn on the certificate carries it alike.

#include "tables/columns.h"
#include "model/calibration.h"
#include "model/tank.h"

#include <memory>

namespace torotare::tables {

// "± л (k = 2)": U of each row's volume, rounded up to the volume unit's
// thousandth.
inline constexpr TColumn UncertaintyColumn{TQuantity::Uncertainty, QT_TRANSLATE_NOOP("TColumns", "± %1 (k = 2)"),
                                           "uncertainty"};

// `table` with the uncertainty column after its last, each row's from the
// level in its first column of a level (the gauge's reading, as the table
// shows it), as `uncertainty` propagates the tolerances (of the tank as
// calibrated and mounted).
TTable WithUncertainty(TTable table, std::shared_ptr<const TTableUncertainty> uncertainty);

} // namespace torotare::tables
