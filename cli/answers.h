#pragma once

// The one number a question of the command line asks (--total, --volume-at,
// --level-for, --level-for-percent), and how it is printed: as text, or as
// JSON with the run's head.

#include "cli/options.h"
#include "run/assembly.h"
#include "tables/columns.h"

#include <cstdio>

namespace torotare::cli {

// The answer in the unit shown. Raises what the model raises, and Exception
// for a level above the cavity (naming its height in the length unit).
struct TAnswer {
  tables::TQuantity Quantity;
  double Value = 0; // as shown
};
TAnswer AnswerOf(const TOptions& options, const run::TAssembly& pieces);

// The answer as a line of text, or as JSON with the head and the question;
// --total with tolerances also gives the total's expanded uncertainty U
// (k = 2) and its worst case, each rounded up in the volume unit: on one
// tab-separated line, or as an "uncertainty" member.
void PrintAnswer(std::FILE* out, const TOptions& options, const TAnswer& answer, const run::TAssembly& pieces);

} // namespace torotare::cli
