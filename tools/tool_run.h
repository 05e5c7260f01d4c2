#pragma once

// The run a tool makes: the settings the tools share, the tank the form
// shows and what the tool asks for; its pieces built through the store's
// water-draw files, and its refusal worded in the window's language.

#include "run/assembly.h"
#include "run/run_check.h"
#include "tools/run_settings.h"

#include <QString>

#include <memory>

namespace torotare::tools {

// `settings` (TRunStore::Settings) for `tank`, asking `asked`; the tare
// table's step the default of the length unit, as the command line's.
run::TRun ToolRun(run::TRun settings, const TTank& tank, const run::TAsked& asked = {});

// What the run cannot make together, said in the window's language.
QString RefusalText(const run::TRefusal& refusal);

// Raises Exception with RefusalText when the run breaks a rule of run/run_check.h.
void CheckRun(const run::TRun& run);

// The run's pieces, after CheckRun; raises what it and the pieces raise.
std::shared_ptr<const run::TAssembly> Assemble(const run::TRun& run, const TRunStore& store);

} // namespace torotare::tools
