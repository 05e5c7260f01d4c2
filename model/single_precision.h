#pragma once

#include "model/interpolation_error.h"
#include "model/sender_points.h"

namespace torotare {

// A table's points as ESPHome's calibrate_linear (method exact) reads them.
// Its configuration step (Python) turns each pair of neighbouring points
// into slope = Δy/Δx and offset = y₀ − slope·x₀ in double precision; the
// firmware keeps slope, offset and the segment's end as floats and returns
// value·slope + offset for the first segment whose end lies above the value
// (the first one extended below the first point, the last one above the
// last), in float arithmetic.

// A bound, in mm³, on how far the firmware's volumes can lie from the
// straight lines through the printed points: the slopes' and offsets'
// rounding to floats over each segment, the sensor's value, the product and
// the sum each rounded to a float, and a value just past a segment's end
// that a float end still counts in it. From the points alone.
double SinglePrecisionCostMm3(const TSenderTable& table);

// The worst error of the points as the firmware interpolates them against
// the exact volume: the exact error of its float-coefficient lines over each
// segment, with the arithmetic's rounding bound added.
TInterpolationError SinglePrecisionError(const TCavityProfile& profile, const TSenderTable& table);

} // namespace torotare
