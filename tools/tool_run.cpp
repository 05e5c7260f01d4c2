#include "tools/tool_run.h"

#include "model/errors.h"

#include <QCoreApplication>

namespace torotare::tools {

run::TRun ToolRun(run::TRun settings, const TTank& tank, const run::TAsked& asked) {
  settings.Tank = tank;
  settings.Asked = asked;
  settings.Step = DefaultLevelStep(settings.Numbers.Units.Length);
  return settings;
}

QString RefusalText(const run::TRefusal& refusal) {
  using run::TConflict;
  const bool floatTable = refusal.Table == run::TDrawnTable::Float;
  switch (refusal.Conflict) {
  case TConflict::WaterDrawWithTilt:
    return QCoreApplication::translate("TToolRun", "Проливка водой и наклон не задаются вместе: проливка градуирует "
                                                   "бак, стоящий ровно.");
  case TConflict::DrawnTableWithTemperature:
    return floatTable ? QCoreApplication::translate("TToolRun", "Таблица поплавка — в литрах бака по чертежу: с "
                                                                "температурой бака она не составляется.")
                      : QCoreApplication::translate("TToolRun", "Таблица запорного клапана — в литрах бака по "
                                                                "чертежу: с температурой бака она не составляется.");
  case TConflict::DrawnTableWithWaterDraw:
    return floatTable ? QCoreApplication::translate("TToolRun", "Таблица поплавка — в литрах бака по чертежу: с "
                                                                "проливкой водой она не составляется.")
                      : QCoreApplication::translate("TToolRun", "Таблица запорного клапана — в литрах бака по "
                                                                "чертежу: с проливкой водой она не составляется.");
  case TConflict::ToleranceWithWaterDraw:
    return QCoreApplication::translate("TToolRun", "Допуски и проливка водой не задаются вместе: проливка измеряет "
                                                   "тот самый бак, чьи размеры оценивают допуски.");
  }
  return {};
}

void CheckRun(const run::TRun& run) {
  if (const std::optional<run::TRefusal> refusal = run::Refusal(run))
    throw Exception(RefusalText(*refusal).toStdString());
}

std::shared_ptr<const run::TAssembly> Assemble(const run::TRun& run, const TRunStore& store) {
  CheckRun(run);
  return std::make_shared<const run::TAssembly>(run, store.WaterDraws());
}

} // namespace torotare::tools
