#pragma once

#include "model/errors.h"
#include "model/number_format.h"
#include "model/units.h"

#include <string>
#include <string_view>

namespace torotare {

// The settings of a tank as mounted and gauged, each with its own range.
enum class TSetting {
  Tilt,        // degrees
  TiltToward,  // degrees, azimuth of the low side
  TiltRange,   // whole degrees, the stop-valve table's span
  GaugeRadius, // mm from the axis
  StopHeight,  // mm at the gauge
  FloatPivot,  // mm above the floor at the gauge
  FloatArm,    // mm, pivot to the float's centre
  FloatStep,   // degrees between the float table's rows
  SenderOhms,  // ohms at either end of the float's swing
  FloatSeat,   // degrees, the float arm's swing plane from the vertical
  StopAngle,   // degrees, the float arm's angle where its stop valve closes
  StopShare,   // percent of the total where the stop valve is to close
};

// A setting outside its range: the value and the range travel with the error,
// so that an edge can name them in the user's notation (SettingRangeMessage).
// The message itself writes the numbers with a point.
class ESettingOutOfRange : public Exception {
public:
  ESettingOutOfRange(TSetting setting, double value, double minimum, double maximum, bool minimumExcluded = false);

  TSetting Setting;
  double Value;
  double Minimum;
  double Maximum;
  bool MinimumExcluded; // the range is (Minimum, Maximum]: a length that must be more than 0
};

// "The tilt 35 degrees is out of range: 0 to 30 degrees": one line naming the
// setting, its value and its range, numbers in the general format of
// `numbers`, a length in mm.
std::string SettingRangeMessage(TSetting setting, double value, double minimum, double maximum, bool minimumExcluded,
                                const TNumberFormat& numbers);
// The same with a length setting's value and range in the length unit of
// `numbers`, as the user typed it, each to 0.01 of the unit as levels are
// shown.
std::string SettingRangeMessage(const ESettingOutOfRange& error, const TNumberFormat& numbers);

} // namespace torotare
