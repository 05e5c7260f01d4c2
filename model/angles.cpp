#include "model/angles.h"

#include <cmath>
#include <numbers>

namespace torotare {

namespace {

constexpr long double RadiansPerDegree = std::numbers::pi_v<long double> / 180;

} // namespace

double CosDeg(double degrees) {
  const double reduced = std::remainder(degrees, 360.0);
  if (reduced == 0)
    return 1;
  if (reduced == 90 || reduced == -90)
    return 0;
  if (reduced == 180 || reduced == -180)
    return -1;
  return static_cast<double>(cosl(reduced * RadiansPerDegree));
}

double SinDeg(double degrees) { return CosDeg(static_cast<double>(90.0L - degrees)); }

double TanDeg(double degrees) {
  const double reduced = std::remainder(degrees, 180.0);
  if (reduced == 0)
    return 0;
  return static_cast<double>(tanl(reduced * RadiansPerDegree));
}

double DegreesOf(double radians) { return static_cast<double>(radians / RadiansPerDegree); }

double RadiansOf(double degrees) { return static_cast<double>(degrees * RadiansPerDegree); }

} // namespace torotare
