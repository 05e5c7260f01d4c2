#pragma once

// A run in JSON: what a document says of the tank before its table or its
// answer, the same from both programs.

#include "run/assembly.h"
#include "run/run_tables.h"
#include "tables/table_json.h"

namespace torotare::run {

// The tank's inputs in the length unit (the step, the liquid, the
// temperature and the tolerances where given), the units, the mounting where
// a tilt is given, the total and the fill limit (with the mass there and,
// for a product, the temperature at which the tank becomes full of liquid).
// A cavity that holds nothing has a total of 0 and no fill limit.
tables::TJson JsonHead(const TAssembly& pieces);

// JsonHead and what a table adds to it: the stop valve's height, gauge,
// total and worst cases; the float's arm, swing and dial marks.
tables::TJson JsonHeadOf(TTableKind kind, const TAssembly& pieces);

} // namespace torotare::run
