#pragma once

namespace torotare {

// Trigonometry of angles in degrees, reduced to −180 … 180 first, exact at
// the multiples of 90 degrees: a low side "toward 90°" has no stray 6e-17
// component toward the gauge.
double CosDeg(double degrees);
double SinDeg(double degrees);
double TanDeg(double degrees);

double DegreesOf(double radians);
double RadiansOf(double degrees);

} // namespace torotare
