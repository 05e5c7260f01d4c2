#pragma once

// The model's tables as column-model tables (tables/columns.h): the tare
// table, the table by volume and the gauge table, and a column of mass beside
// any table's volume.

#include "tables/columns.h"
#include "model/units.h"
#include "model/volume_curve.h"

namespace torotare::tables {

// №, volume, level: the tare table's columns, headed "№", "Литры", "мм" in
// mm and litres.
TTable TareTable(const TVolumeCurve& curve, const TLevelStep& step);

// The same columns, by volume: rows at 0, step, 2·step, … and the total.
TTable VolumeStepTable(const TVolumeCurve& curve, long double stepLitres);

// №, level %, volume %, level, volume.
TTable GaugeTable(const TVolumeCurve& curve, int divisions);

// `table` with a column of kilograms after its last: the first volume
// column's liquid at `densityKgPerL`. Raises EProductInput for a density of
// 0 or less.
TTable WithMass(TTable table, double densityKgPerL);

} // namespace torotare::tables
