#pragma once

// The stop valve's real fill limit and the float gauge's table as column-model
// tables (tables/columns.h), so that every writer serves them: printed,
// CSV, JSON, a workbook's sheet.

#include "tables/columns.h"
#include "model/float_gauge.h"
#include "model/stop_valve.h"

namespace torotare::tables {

// The tilt in whole degrees, then the percentage of the total held when the
// valve closes with the low side toward 0°, 90° and 180°.
TTable StopValveTable(const TStopValveTable& table);

// The arm's angle, the float's height, on a tilted tank its radius, azimuth
// and the level at the gauge, the volume and its share of the total, and the
// sender's resistance when there is one. Angles and ohms to 0.01.
TTable FloatTable(const TFittedFloatGauge& gauge);

} // namespace torotare::tables
