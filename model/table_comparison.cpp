#include "model/table_comparison.h"

#include "model/errors.h"
#include "model/float_guard.h"
#include "model/level_for_volume.h"

#include <cmath>

namespace torotare {

TTableComparison CompareTable(const TVolumeCurve& curve, std::span<const TTablePoint> table,
                              const TComparisonRule& rule) {
  if (!(std::isfinite(rule.PercentOfReading) && rule.PercentOfReading >= 0))
    throw ECalibrationInput("The allowed deviation cannot be negative");
  if (!(std::isfinite(rule.FloorMillilitres) && rule.FloorMillilitres >= 0))
    throw ECalibrationInput("The allowed deviation's floor cannot be negative");
  const TFloatGuard guard;
  TTableComparison comparison;
  comparison.Rule = rule;
  const long double total = CurveTotalMm3(curve) / 1e6L;
  comparison.TankTotalLitres = static_cast<double>(total);
  long double worst = -1;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TTablePoint& point = table[i];
    if (!std::isfinite(point.LevelMm) || !std::isfinite(point.Litres))
      throw ECalibrationInput("A table's reading or litres is not a number");
    TComparedRow row;
    row.LevelMm = point.LevelMm;
    row.TableLitres = point.Litres;
    const long double tank = CurveVolumeMm3(curve, point.LevelMm) / 1e6L;
    row.TankLitres = static_cast<double>(tank);
    const long double deviation = point.Litres - tank;
    row.DeviationLitres = static_cast<double>(deviation);
    row.PercentOfTotal = static_cast<double>(100 * deviation / total);
    if (tank >= 0.001L)
      row.PercentOfReading = static_cast<double>(100 * deviation / tank);
    const long double allowed = std::max(rule.PercentOfReading / 100.0L * tank, rule.FloorMillilitres / 1000.0L);
    row.AllowedLitres = static_cast<double>(allowed);
    row.Within = fabsl(deviation) <= allowed;
    if (!row.Within)
      ++comparison.RowsOutside;
    const long double share = allowed > 0 ? fabsl(deviation) / allowed : fabsl(deviation);
    if (share > worst) {
      worst = share;
      comparison.LargestRow = i;
    }
    comparison.Rows.push_back(row);
  }
  comparison.Passes = comparison.RowsOutside == 0;
  guard.Check();
  return comparison;
}

} // namespace torotare
