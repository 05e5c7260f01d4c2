#pragma once

#include "model/errors.h"
#include "model/profile.h"
#include "model/units.h"

namespace torotare {

// Points whose values the shown digits cannot hold finely enough.
class EPointPrecision : public Exception {
public:
  using Exception::Exception;
};

// How many decimals of the length and volume units a sender's points are
// shown with.
struct TPointDigits {
  int Level = 2;  // as the tables show levels
  int Volume = 3; // as the tables show volumes

  bool operator==(const TPointDigits&) const = default;
};

// The fewest decimals, at least the tables' own, with which rounding the
// points moves their lines by no more than a tenth of `interpolationErrorMm3`:
// half a unit of the last level decimal times the widest section's area, and
// half a unit of the last volume decimal, each held to a twentieth. An error
// below a millionth of the total counts as that much: no device reads finer.
// Raises EPointPrecision when the digits would pass the 15 significant digits
// a shown number has.
TPointDigits PointDigitsFor(const TCavityProfile& profile, TUnits units, double interpolationErrorMm3);

// A worst error as shown: in the volume unit, rounded as volumes are to
// `volumeDecimals` or to two significant digits, whichever is finer, so that
// it never shows as 0 unless it is.
double ShownWorstError(double errorMm3, TVolumeUnit unit, int volumeDecimals);

// `volumeMm3` as a percentage of `totalMm3`, to 0.01 (PercentOfTotal) or to
// two significant digits, whichever is finer.
double ShownPercent(double volumeMm3, double totalMm3);

} // namespace torotare
