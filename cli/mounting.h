#pragma once

// The tank as the command line mounts and gauges it: the volume curve every
// table and lookup of a run reads, the stop valve's and the float gauge's
// tables, and the notes a run gives beside its tables on standard error.

#include "cli/options.h"
#include "model/calibration.h"
#include "tables/table_json.h"
#include "model/float_gauge.h"
#include "model/mounting.h"
#include "model/profile.h"
#include "model/stop_valve.h"
#include "model/volume_curve.h"

#include <optional>
#include <string>
#include <string_view>

namespace torotare::cli {

// The mounting --tilt, --tilt-toward and --gauge-at give, for one tank or
// every model of a product line; none without --tilt.
std::optional<TMounting> MountingOf(const TOptions& options);

// The one curve of the run's tank, as `calibration` states it and the
// options mount it (CalibratedCurve). Raises ESettingOutOfRange for a gauge
// outside the ring, and EEmptyCavity for a tilted cavity that holds nothing.
TVolumeCurve CurveOf(const TOptions& options, const TCavityProfile& profile, const TCalibration& calibration);

// The real fill limit (--tilt-range): the stop height from --stop-height or
// the level tank's fill limit, the gauge from --gauge-at or mid-width. Raises
// as StopValveTable.
TStopValveTable StopValveTableOf(const TOptions& options, const TCavityProfile& profile);

// The float gauge (--float-arm), on the tank as --tilt mounts it, its pivot
// from --float-pivot or at mid-height. Raises as FloatGauge.
TFittedFloatGauge FloatGaugeOf(const TOptions& options, const TCavityProfile& profile);

// What the notes say, as JSON members, in the units shown: "mounting" (the
// tilt, the low side, the gauge, what its scale leaves out and the readings
// between which the tank fills), "stop_valve" (its height, the gauge, the
// most and the least it lets in) and "float" (the arm, its swing and the
// dial's marks).
tables::TJson MountingJson(const TVolumeCurve& curve, const TUnits& units);
tables::TJson MountingTablesJson(const std::optional<TStopValveTable>& stopValve,
                                 const std::optional<TFittedFloatGauge>& floatGauge, const TUnits& units);

// One line each, without the program's name, numbers with the user's
// separator, lengths and volumes in `units`. What a tilted tank holds off its
// gauge's scale:
std::string OffScaleNote(const TVolumeCurve& curve, const TUnits& units, std::string_view decimalSeparator);
// The stop valve's worst cases:
std::string StopValveNote(const TStopValveTable& table, const TUnits& units, std::string_view decimalSeparator);
// The dial's marks:
std::string DialNote(const TFloatGauge& gauge, std::string_view decimalSeparator);

} // namespace torotare::cli
