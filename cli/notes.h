#pragma once

// What a run says beside its table on standard error, where no table can
// take it in (JSON holds the same in members of its own): one line each,
// without the program's name, numbers in the user's notation, lengths
// and volumes in the run's units.

#include "model/float_gauge.h"
#include "model/number_format.h"
#include "model/stop_valve.h"
#include "model/volume_curve.h"

#include <string>

namespace torotare::cli {

// What a tilted tank holds off its gauge's scale (`off`, of `curve`).
std::string OffScaleNote(const TVolumeCurve& curve, const TOffScale& off, const TNumberFormat& numbers);
// The stop valve's worst cases.
std::string StopValveNote(const TStopValveTable& table, const TNumberFormat& numbers);
// The dial's marks.
std::string DialNote(const TFloatGauge& gauge, const TNumberFormat& numbers);

} // namespace torotare::cli
