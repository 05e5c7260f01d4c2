#pragma once

#include "model/fill_level.h"
#include "model/float_gauge.h"
#include "model/mounting.h"
#include "model/profile.h"
#include "model/stop_valve.h"
#include "model/tank.h"
#include "model/tare_table.h"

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
};

// One point of the calibration curve.
struct TCurvePoint {
  double LevelMm = 0;
  double Litres = 0;
};

// Everything the certificate states, computed before a page is painted, so
// that a tank the model refuses fails before any output exists.
struct TCertificateFigures {
  TCavityProfile Profile;
  std::int64_t RowCount = 0;
  TVolumeCurve Mounted;   // the tank as its gauge reads it
  TTareRow LastRow;       // at the cavity's height: on a level tank its litres are the total
  double TotalLitres = 0; // the whole cavity, to the millilitre
  TOffScale OffScale;     // what the gauge's scale leaves out; 0 and 0 on a level tank
  TFillLevel FillLimit;
  // The longest text in each column of the table, in characters (UTF-8
  // bytes of the separator counted as one), for the columns' widths.
  std::size_t MaxCellChars[TareColumnCount] = {};
  std::vector<TCurvePoint> Curve; // from level 0 to the height, evenly spaced
};

// How many segments the calibration curve is drawn with: smooth at any print
// size, and independent of how many rows the table has.
inline constexpr int CurveSegments = 400;

// Walks the whole tare table once (nothing of it is kept); the separator
// measures the cells' texts. Raises what the model raises: the floating-point
// errors, ETableTooLong,
// EEmptyCavity for a cavity that holds nothing, EVolumeOutOfRange for a fill
// percentage outside 0 … 100.
TCertificateFigures MakeCertificateFigures(const TCertificateInput& input, const std::string& decimalSeparator);

// The calibration curve alone: the same points and fill limit.
std::vector<TCurvePoint> MakeCalibrationCurve(const TCavityProfile& profile, int segments = CurveSegments);
// The same over the gauge's scale of any curve.
std::vector<TCurvePoint> MakeCalibrationCurve(const TVolumeCurve& curve, int segments = CurveSegments);

} // namespace torotare::report
