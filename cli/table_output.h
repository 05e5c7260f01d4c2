#pragma once

// What a single tank's run prints, in the units and form the options ask
// for: the table (tare, by volume, gauge; with a column of mass), or one
// number, as text or as JSON.

#include "cli/options.h"
#include "tables/columns.h"
#include "tables/table_json.h"
#include "model/uncertainty.h"
#include "model/volume_curve.h"

#include <cstdio>
#include <string_view>

namespace torotare::cli {

// The table the question asks for, with a column of kg when a density is
// given. Raises what the model raises for a table it refuses.
tables::TTable TableOf(const TOptions& options, const TVolumeCurve& curve);

// A JSON document's members before its table or answer: the tank's inputs
// in the length unit, the units, the total, the fill limit (with the mass
// there and, for a product, the temperature at which the tank becomes full
// of liquid).
tables::TJson JsonHead(const TOptions& options, const TVolumeCurve& curve);

// The table in options.Format; JSON with the members of `more` after the head.
void PrintTable(std::FILE* out, const TOptions& options, const tables::TTable& table, const TVolumeCurve& curve,
                std::string_view decimalSeparator, const tables::TJson& more = {});

// The one number --total, --volume-at, --level-for or --level-for-percent
// asks for, in the unit shown. Raises what the model raises, and Exception
// for a level above the cavity (naming its height in the length unit).
struct TAnswer {
  tables::TQuantity Quantity;
  double Value = 0; // as shown
};
TAnswer AnswerOf(const TOptions& options, const TVolumeCurve& curve, std::string_view decimalSeparator);

// The answer as a line of text, or as JSON with the head and the question.
void PrintAnswer(std::FILE* out, const TOptions& options, const TAnswer& answer, const TVolumeCurve& curve,
                 std::string_view decimalSeparator);

// --total with tolerances: the total, its expanded uncertainty U (k = 2) and
// its worst case, each uncertainty rounded up in the volume unit, on one
// tab-separated line; as JSON, the answer with an "uncertainty" member.
void PrintTotalWithUncertainty(std::FILE* out, const TOptions& options, const TAnswer& answer,
                               const TVolumeUncertainty& uncertainty, const TVolumeCurve& curve,
                               std::string_view decimalSeparator);

} // namespace torotare::cli
