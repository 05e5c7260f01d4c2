#include "model/point_digits.h"

#include "model/fill_level.h"
#include "model/level_for_volume.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace torotare {

namespace {

constexpr int MostDecimals = 15;

// Decimals that show `value` to two significant digits.
int DecimalsForTwoDigits(double value) {
  if (!(value > 0) || !std::isfinite(value))
    return 0;
  return std::clamp(1 - static_cast<int>(std::floor(std::log10(value))), 0, MostDecimals);
}

// The fewest decimals from `least` whose half unit, times `scale`, is at most `allowed`.
int DecimalsFor(long double scale, long double allowed, int least) {
  long double half = 0.5L;
  for (int d = 0; d < least; ++d)
    half /= 10;
  for (int d = least; d <= MostDecimals; ++d, half /= 10)
    if (half * scale <= allowed)
      return d;
  return MostDecimals + 1;
}

// The digits a value shows before its decimals.
int IntegerDigits(long double value) {
  int digits = 1;
  for (long double v = std::fabs(value); v >= 10; v /= 10)
    ++digits;
  return digits;
}

} // namespace

TPointDigits PointDigitsFor(const TCavityProfile& profile, TUnits units, double interpolationErrorMm3) {
  const double total = CavityTotal(profile);
  const long double error = std::max<long double>(interpolationErrorMm3, 1e-6L * total);
  const long double widest = SectionArea(profile, profile.Height / 2);
  TPointDigits digits;
  digits.Level = DecimalsFor(LengthToMm(1, units.Length) * widest, error / 20, 2);
  digits.Volume = DecimalsFor(VolumeToMm3(1, units.Volume), error / 20, 3);
  const int levelDigits = IntegerDigits(MmToLength(profile.Height, units.Length)) + digits.Level;
  const int volumeDigits = IntegerDigits(Mm3ToVolume(total, units.Volume)) + digits.Volume;
  if (levelDigits > 15 || volumeDigits > 15)
    throw EPointPrecision("The points would need more than 15 significant digits to keep their rounding below a "
                          "tenth of the interpolation error; choose fewer points or a larger unit");
  return digits;
}

double ShownWorstError(double errorMm3, TVolumeUnit unit, int volumeDecimals) {
  const double inUnit = static_cast<double>(Mm3ToVolume(errorMm3, unit));
  const int decimals = std::max(volumeDecimals, DecimalsForTwoDigits(inUnit));
  return VolumeOfCount(VolumeCountOf(errorMm3, unit, decimals), decimals);
}

double ShownPercent(double volumeMm3, double totalMm3) {
  if (!(totalMm3 > 0))
    return 0;
  const long double percent = volumeMm3 * 100.0L / totalMm3;
  const int decimals = DecimalsForTwoDigits(static_cast<double>(percent));
  if (decimals <= 2)
    return PercentOfTotal(volumeMm3, totalMm3);
  long double power = 1;
  for (int d = 0; d < decimals; ++d)
    power *= 10;
  return static_cast<double>(roundl(static_cast<long double>(static_cast<double>(percent)) * power) / power);
}

} // namespace torotare
