#include "model/volume.h"

#include <cmath>

namespace torotare {

namespace {

// π at double precision, deliberately not the extended-precision value: the
// litres are reproduced bit for bit.
constexpr double Pi = 3.141592653589793;
constexpr long double OneThird = 1.0L / 3.0L;

// The root and the arcsine take arguments already rounded to doubles.
long double SqrtOfDouble(long double x) { return sqrtl(static_cast<double>(x)); }
long double AsinOfDouble(long double x) { return asinl(static_cast<double>(x)); }

} // namespace

double RevolvedArcVolume(double CentreRadius, double SemiAxisX, double SemiAxisZ, double Z,
                         bool OuterBranch) {
  const long double a = CentreRadius, b = SemiAxisX, c = SemiAxisZ;
  if (SemiAxisZ == 0)
    return 0;
  long double y = Z;
  // In this order: for a negative c both tests fire and y ends at c.
  if (y <= -c)
    y = -c;
  if (y >= c)
    y = c;
  const long double sign = OuterBranch ? 1 : -1;

  const long double h = SqrtOfDouble(c * c - y * y);
  const long double A = y * h + (c * c) * AsinOfDouble(y / c);
  const long double sum =
      A * ((a * b) / c * sign) + (a * a) * y + ((b * b) / (c * c)) * ((c * c) * y - ((y * y) * y) * OneThird);
  return static_cast<double>(Pi * sum);
}

double RevolvedArcBand(double CentreRadius, double SemiAxisX, double SemiAxisZ, double ZLow,
                       double ZHigh, bool OuterBranch) {
  const long double high = RevolvedArcVolume(CentreRadius, SemiAxisX, SemiAxisZ, ZHigh, OuterBranch);
  const long double low = RevolvedArcVolume(CentreRadius, SemiAxisX, SemiAxisZ, ZLow, OuterBranch);
  return static_cast<double>(high - low);
}

double CornerZoneVolume(const TCavityProfile& profile, double Level) {
  if (Level < 0)
    return 0;
  if (Level > profile.Height)
    Level = profile.Height;
  // Heights relative to the corner ellipses' centres, which stand at the
  // corner height above the floor; the inner arcs share them.
  const double zLow = -profile.OuterCornerHeight;
  const double zHigh = static_cast<double>(static_cast<long double>(Level) - profile.OuterCornerHeight);

  const double outerCentre =
      static_cast<double>(static_cast<long double>(profile.OuterRadius) - profile.OuterCornerWidth);
  const double innerCentre =
      static_cast<double>(static_cast<long double>(profile.InnerRadius) + profile.InnerCornerWidth);
  const long double outer = RevolvedArcBand(outerCentre, profile.OuterCornerWidth,
                                            profile.OuterCornerHeight, zLow, zHigh, true);
  const long double inner = RevolvedArcBand(innerCentre, profile.InnerCornerWidth,
                                            profile.InnerCornerHeight, zLow, zHigh, false);
  return static_cast<double>(outer - inner);
}

double VolumeAtLevel(const TCavityProfile& profile, double Level) {
  const long double R = profile.OuterRadius, r = profile.InnerRadius, H = profile.Height,
                    c = profile.OuterCornerHeight;
  if (Level < 0)
    return 0;
  if (Level > profile.Height)
    Level = profile.Height;

  if (Level <= c)
    return CornerZoneVolume(profile, Level);

  const long double annulus = R * R - r * r;
  if (Level <= H - c) {
    const double m = static_cast<double>(Level - c);
    return static_cast<double>(annulus * (m * static_cast<long double>(Pi)) +
                               CornerZoneVolume(profile, profile.OuterCornerHeight));
  }

  // The top zone mirrors the bottom one: shifted down by the straight part's
  // height, the level falls between c and 2c, where the corner zone counts
  // the upper halves of the corner ellipses too.
  const double s = static_cast<double>(H - 2 * c);
  const double shifted = static_cast<double>(Level - static_cast<long double>(s));
  return static_cast<double>(annulus * (s * static_cast<long double>(Pi)) + CornerZoneVolume(profile, shifted));
}

} // namespace torotare
