#pragma once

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

// What one certificate is made from: the tank as the user described it.
struct TCertificateInput {
  TTank Tank;             // as the window or the command line read it
  int LevelStepMm = DefaultLevelStepMm;
  std::string Serial;     // the tank's serial number; none when empty
  double FillPercent = FillLimitPercent;
  // The tank as mounted and gauged: its table, curve and fill limit read at
  // the gauge of the tilted tank; a page of the stop valve's real fill limit;
  // pages of a float gauge and its dial.
  std::optional<TMounting> Mounting{};
  std::optional<TStopValveTable> StopValve{};
  std::optional<TFittedFloatGauge> Float{};
  TUnits Units;           // of every length and volume the certificate shows
  std::optional<TLevelStep> Step; // a step of another length unit (0.5 in), in place of LevelStepMm
  TCalibration Calibration{}; // tolerances, the shell's temperature, a water draw; none: the drawing's tank
  std::optional<double> DensityKgPerL{}; // the liquid's: a column of kg, and the mass at the fill limit
  std::optional<TLpgProduct> Product{}; // the liquefied gas it is, at TemperatureC
  // The contents' temperature, °C, for the product's figures; the shell's own
  // is the calibration's (the command line gives both the one --temperature).
  std::optional<double> TemperatureC{};
};

// The tare table's step of `input`.
TLevelStep StepOf(const TCertificateInput& input);

// One point of the calibration curve.
struct TCurvePoint {
  double LevelMm = 0;
  double Litres = 0;
};

// A table of the certificate, and the longest text in each of its columns,
// in characters (UTF-8 bytes of the separator counted as one), for the
// columns' widths.
struct TTableFigures {
  tables::TTable Table;
  std::vector<std::size_t> MaxCellChars;
};

// Measures every cell of `table` as shown in `units`.
TTableFigures MeasureTable(tables::TTable table, const TUnits& units, const std::string& decimalSeparator);

// Everything the certificate states, computed before a page is painted, so
// that a tank the model refuses fails before any output exists.
struct TCertificateFigures {
  TCavityProfile Profile;
  // The table's: the cavity as calibrated and mounted (CalibratedCurve),
  // read at its gauge.
  TVolumeCurve Volumes;
  TTareRow LastRow;       // at the cavity's height: on a level tank its litres are the total
  TOffScale OffScale;     // what the gauge's scale leaves out; 0 and 0 on a level tank
  TFillLevel FillLimit;
  // The tables the pages after the first hold, each starting on a new page:
  // the tare table first. Any column-model table prints here: add it to
  // Tables in MakeCertificateFigures.
  std::vector<TTableFigures> Tables;
  std::vector<TCurvePoint> Curve; // from level 0 to the height, evenly spaced
  // What the tank holds full at the reference temperature, in the input's
  // volume unit, cut for its nameplate.
  double NameplateVolume = 0;
  // The total's, with tolerances.
  std::optional<TVolumeUncertainty> TotalUncertainty;
  // As the input's units show them: the total, and the fill limit's level
  // (LevelMm) and volume (Litres) in the length and volume unit.
  double TotalShown = 0;
  TFillLevel FillShown;
  std::optional<double> FillMassKg;        // with a density, to the gram
  // With a product: the temperature, rounded to 0.01 °C, at which the tank
  // filled to the limit at TemperatureC is full of liquid; NaN when it is
  // not full by +60 °C.
  std::optional<double> LiquidFullCelsius;
};

// Fills in the figures shown in the input's units, from Volumes and the
// input. Raises what the model raises for a cavity that holds nothing.
void ShowInUnits(const TCertificateInput& input, TCertificateFigures& figures);

// How many segments the calibration curve is drawn with: smooth at any print
// size, and independent of how many rows the table has.
inline constexpr int CurveSegments = 400;

// Walks the whole tare table once (nothing of it is kept), of the tank as its
// calibration states it, with each row's uncertainty when it has tolerances;
// the separator measures the cells' texts. Raises what the model raises: the floating-point
// errors, ETableTooLong,
// EEmptyCavity for a cavity that holds nothing, EVolumeOutOfRange for a fill
// percentage outside 0 … 100, ECalibrationInput for a calibration the model
// refuses.
TCertificateFigures MakeCertificateFigures(const TCertificateInput& input, const std::string& decimalSeparator);

// The calibration curve alone: the same points and fill limit.
std::vector<TCurvePoint> MakeCalibrationCurve(const TCavityProfile& profile, int segments = CurveSegments);
// The same over the gauge's scale of any curve, calibrated or mounted.
std::vector<TCurvePoint> MakeCalibrationCurve(const TVolumeCurve& curve, int segments = CurveSegments);

} // namespace torotare::report
