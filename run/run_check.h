#pragma once

// The rules of what a run cannot make together, in one place. Each program
// words the reason its own way: the command line in English, naming its
// options (cli/), the window in its language (tools/tool_run.cpp).

#include "model/field_blame.h"
#include "run/run.h"

#include <optional>

namespace torotare::run {

enum class TConflict {
  // A water draw fits the tank as it stood level in the laboratory, its zero
  // offset that of the laboratory's gauge: not the tank mounted tilted.
  WaterDrawWithTilt,
  // The float's or the stop valve's table holds the litres of the tank as
  // drawn, beside volumes the shell's temperature or a water draw changes.
  DrawnTableWithTemperature,
  DrawnTableWithWaterDraw,
  // The water draw measures the very tank whose dimensions the tolerances
  // allow for.
  ToleranceWithWaterDraw,
};

// The table a DrawnTable conflict is about.
enum class TDrawnTable { Float, StopValve };

struct TRefusal {
  TConflict Conflict;
  TDrawnTable Table = TDrawnTable::Float; // for the DrawnTable conflicts
  TTankField Tolerance = TTankField::OuterDiameter; // for ToleranceWithWaterDraw: the first given

  bool operator==(const TRefusal&) const = default;
};

// The first rule `run` breaks, in the order above; none when it breaks none.
// Only what is asked counts: a float arm set beside a temperature is no
// conflict until the float's table or pages are asked for.
std::optional<TRefusal> Refusal(const TRun& run);

} // namespace torotare::run
