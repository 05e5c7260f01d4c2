#pragma once

#include "run/assembly.h"
#include "tables/columns.h"
#include "model/calibration.h"
#include "model/fill_level.h"
#include "model/float_gauge.h"
#include "model/mounting.h"
#include "model/lpg_density.h"
#include "model/profile.h"
#include "model/stop_valve.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "model/uncertainty.h"
#include "model/units.h"
#include "model/volume_curve.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torotare::report {

// A table of the certificate, and the longest text in each of its columns,
// in characters as a reader counts them, for the columns' widths.
struct TTableFigures {
  tables::TTable Table;
  std::vector<std::size_t> MaxCellChars;
};

// Measures every cell of `table` as shown in `numbers`.
TTableFigures MeasureTable(tables::TTable table, const TNumberFormat& numbers);

// Everything the certificate states, computed before a page is painted, so
// that a tank the model refuses fails before any output exists. The run's
// pieces (the profile, the curve, the fill limit, the curve's points) are the
// assembly's own, built once for every output of the run.
struct TCertificateFigures {
  const TCavityProfile& Profile;
  // The table's: the cavity as calibrated and mounted, read at its gauge.
  const TVolumeCurve& Volumes;
  const TFillLevel& FillLimit;
  const std::vector<TCurvePoint>& Curve; // from level 0 to the height, evenly spaced
  TTareRow LastRow{};       // at the cavity's height: on a level tank its litres are the total
  TOffScale OffScale{};     // what the gauge's scale leaves out; 0 and 0 on a level tank
  // The tables the pages after the first hold, each starting on a new page:
  // the tare table first. Any column-model table prints here: add it to
  // Tables in MakeCertificateFigures.
  std::vector<TTableFigures> Tables{};
  // What the tank holds full at the reference temperature, in the run's
  // volume unit, cut for its nameplate.
  double NameplateVolume = 0;
  // The total's, with tolerances.
  std::optional<TVolumeUncertainty> TotalUncertainty{};
  // As the run's units show them: the total, and the fill limit's level
  // (LevelMm) and volume (Litres) in the length and volume unit.
  double TotalShown = 0;
  TFillLevel FillShown{};
  std::optional<double> FillMassKg{};        // with a density, to the gram
  // With a product: the temperature, rounded to 0.01 °C, at which the tank
  // filled to the limit at its temperature is full of liquid; NaN when it is
  // not full by +60 °C.
  std::optional<double> LiquidFullCelsius{};
};

// The figures of the curve alone (the picture of the calibration curve): no
// table, no nameplate. Raises as MakeCertificateFigures.
TCertificateFigures MakeCurveFigures(const run::TAssembly& input);

// Walks the whole tare table once (nothing of it is kept), the run's own
// (run/run_tables.h), with each row's uncertainty when it has tolerances;
// its cells' texts measured in the run's notation. Raises what the model
// raises: the floating-point errors, ETableTooLong,
// EEmptyCavity for a cavity that holds nothing, EVolumeOutOfRange for a fill
// percentage outside 0 … 100, ECalibrationInput for a calibration the model
// refuses.
TCertificateFigures MakeCertificateFigures(const run::TAssembly& input);


} // namespace torotare::report
