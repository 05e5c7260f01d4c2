#pragma once

#include "model/curve_points.h"
#include "model/errors.h"
#include "model/interpolation_error.h"
#include "model/point_digits.h"
#include "model/profile.h"
#include "model/units.h"

#include <vector>

namespace torotare {

// Level senders, gauges and monitors that take a tank's shape as a few
// (level, volume) points and interpolate linearly between them.
inline constexpr int MinSenderPoints = 2;
inline constexpr int MaxSenderPoints = 100;

// A count of points outside MinSenderPoints … MaxSenderPoints, or more than
// the cavity or the device's grid has room for.
class EPointCount : public Exception {
public:
  using Exception::Exception;
};

// How a device holds the points it is given and interpolates between them:
// the values a search for its points must work on, and the error it states.
enum class TPointReader {
  // The shown decimals, with straight lines between them in double
  // precision: this program's own table, CSV and JSON, and
  // node-red-contrib-tank-volume's custom table (its getPartialVolumeCustom
  // Table interpolates linearly between the rows that bracket the height,
  // after converting heights to cm and volumes to cm³ in JavaScript's
  // doubles; its first row must be height 0 with volume 0, and its last
  // volume is the tank's).
  Decimals,
  // The shown decimals as ESPHome's calibrate_linear with method exact keeps
  // them: the configuration's Python computes each segment's slope and offset
  // in double precision, the firmware holds them, with the segment's end,
  // as std::array<float, 3>, and computes value × slope + offset in single
  // precision, the first segment extended below the first point and the last
  // above the last (single_precision.h).
  SinglePrecision,
  // Whole percentages of the height and of the total, between the implied
  // 0:0 and 100:100: Victron's custom tank shape (percent_points.h).
  WholePercent,
};

// Where the points' volumes may lie.
enum class TPointPlacement {
  Free,    // wherever makes the worst error least (minimax_points.h)
  OnCurve, // on the volume curve: each point's volume is the curve's at its level
};

struct TSenderRequest {
  int Count = 9;
  TUnits Units;
  TPointReader Reader = TPointReader::Decimals;
  TPointPlacement Placement = TPointPlacement::Free;

  bool operator==(const TSenderRequest&) const = default;
};

// One point as it is shown, and so as a device receives it.
struct TSenderPoint {
  double Level = 0;         // in the length unit, to the table's level digits
  double LevelMm = 0;       // the level the device reads, in mm
  double Volume = 0;        // in the volume unit, to the table's volume digits
  double VolumeMm3 = 0;     // the volume the device reads, in mm³
  double LevelPercent = 0;  // of the cavity's height, to 0.01 (whole for WholePercent)
  double VolumePercent = 0; // of the total volume, to 0.01 (whole for WholePercent)
};

struct TSenderTable {
  TCavityProfile Profile; // the cavity the points are for
  TSenderRequest Request; // what they were searched for
  TUnits Units;
  std::vector<TSenderPoint> Points; // first at the floor, last at the full height
  TPointDigits Digits;
  // The largest gap between the exact volume and the device's lines through
  // the points, over the whole height, and the level where it lies.
  double WorstErrorMm3 = 0;
  double WorstErrorLevelMm = 0;
  double WorstError = 0;        // in the volume unit, as ShownWorstError shows it
  double WorstErrorPercent = 0; // of the total volume, as ShownPercent shows it
  // The error of the points the search found before they were rounded to
  // the digits (or to whole percentages): the digits are chosen against it.
  double InterpolationErrorMm3 = 0;
  double TotalMm3 = 0;
};

// The `request.Count` points (the first at 0, the last at the full height
// with the total) that the request's device, reading them as it does,
// interpolates closest to the exact volume over the whole height, and the
// worst error as it reads them. Levels and volumes are searched on the
// values the device will hold: for Decimals and SinglePrecision the points
// found free of any grid are shown to PointDigitsFor's digits, then moved a
// unit of the last digit at a time wherever that lowers the error; for
// WholePercent the search is exact on the grid of whole percentages. A point
// more never makes the error worse: the table for one point fewer, with the
// best point added to it, is tried too. Raises EPointCount for a count
// outside 2 … 100, for more points than the shown levels have room for and
// for more than whole percentages hold, EPointPrecision as PointDigitsFor,
// and EEmptyCavity for a cavity that holds nothing.
TSenderTable SenderTable(const TCavityProfile& profile, const TSenderRequest& request);

// SenderTable for the program's own table: Decimals, free volumes.
TSenderTable OptimalSenderTable(const TCavityProfile& profile, int count, TUnits units = {});

// Points on the curve at `count` equal steps of the height, as the gauge
// table places its points: the reference the optimum is measured against.
TSenderTable EqualHeightSenderTable(const TCavityProfile& profile, int count, TUnits units = {});

} // namespace torotare
