#pragma once

#include "model/volume_curve.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace torotare {

// One row of an existing table (a maker's old passport, another program's
// table): the gauge's reading and the litres it states there.
struct TTablePoint {
  double LevelMm = 0;
  double Litres = 0;
};

// What an existing table may deviate by from the tank at each reading: a
// share of the reading's litres, but never less than a floor, so that the
// first millimetres, where a table's rounding alone is many per cent of the
// litres, are judged by what a gauge can tell apart.
struct TComparisonRule {
  double PercentOfReading = 0.4;
  double FloorMillilitres = 20;
};

struct TComparedRow {
  double LevelMm = 0;
  double TableLitres = 0;
  double TankLitres = 0;     // the curve's at the reading
  double DeviationLitres = 0; // table − tank
  double PercentOfTotal = 0;  // of the tank's total
  // Of the tank's litres at the reading; none below a millilitre.
  std::optional<double> PercentOfReading;
  double AllowedLitres = 0; // max(share of the reading, floor)
  bool Within = true;       // |deviation| ≤ allowed
};

struct TTableComparison {
  std::vector<TComparedRow> Rows; // in the table's order
  double TankTotalLitres = 0;
  TComparisonRule Rule;
  std::size_t RowsOutside = 0;
  std::size_t LargestRow = 0; // the row of the largest |deviation| against its allowance
  bool Passes = true;         // every row within its allowance
};

// Each row of `table` against the tank of `curve` (as mounted and
// calibrated), no fit: the table is taken at its word. Raises
// ECalibrationInput for a rule whose share or floor is negative or not a
// number or a reading or litres not a number, and what
// CurveTotalMm3 raises.
TTableComparison CompareTable(const TVolumeCurve& curve, std::span<const TTablePoint> table,
                              const TComparisonRule& rule = {});

} // namespace torotare
