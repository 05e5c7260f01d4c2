#include "cli/answers.h"

#include "model/number_text.h"
#include "model/tare_table.h"
#include "model/units.h"
#include "run/run_json.h"
#include "tables/lookups.h"
#include "tables/table_writer.h"

namespace torotare::cli {

namespace {

using tables::TJson;
using tables::TQuantity;

// The tare table's last volume at the run's step: --total. On a tilted tank
// the gauge reads full before the tank is: the total is the whole cavity's,
// as on a level tank, the table's limits still holding.
double TotalMm3(const TOptions& options, const TVolumeCurve& curve) {
  TTareTable table(curve, options.Step);
  if (curve.Mounting && curve.Mounting->TiltDeg != 0)
    return CurveTotalMm3(curve);
  while (!table.Done())
    (void)table.Next();
  return table.LastVolumeMm3();
}

} // namespace

TAnswer AnswerOf(const TOptions& options, const run::TAssembly& pieces) {
  const TUnits& units = pieces.Units();
  const TVolumeCurve& curve = pieces.Curve();
  switch (options.Question) {
  case TQuestion::Total:
    return {TQuantity::Volume, tables::Shown(TQuantity::Volume, TotalMm3(options, curve), units)};
  case TQuestion::VolumeAt:
    return {TQuantity::Volume, tables::VolumeAtLevel(curve, static_cast<double>(options.RequestNumber), pieces.Numbers())};
  case TQuestion::LevelFor:
    return {TQuantity::Level,
            tables::LevelForVolume(curve, static_cast<double>(options.RequestNumber * 1e6L), units)};
  default:
    return {TQuantity::Level, tables::LevelForPercent(curve, static_cast<double>(options.RequestNumber), units)};
  }
}

void PrintAnswer(std::FILE* out, const TOptions& options, const TAnswer& answer, const run::TAssembly& pieces) {
  const TUnits& units = pieces.Units();
  const TNumberFormat& numbers = pieces.Numbers();
  // With tolerances the total carries its own uncertainty, of the tank as mounted.
  const TTableUncertainty* uncertainty = options.Question == TQuestion::Total ? pieces.Uncertainty() : nullptr;
  const auto shown = [&](double litres) { return tables::Shown(TQuantity::Uncertainty, litres * 1e6, units); };
  if (options.OutputFormat != tables::TOutputFormat::Json) {
    if (!uncertainty) {
      tables::WriteValue(out, answer.Value, numbers);
      return;
    }
    const TVolumeUncertainty total = uncertainty->OfTotal();
    tables::WriteText(out, numbers.Text(answer.Value) + "\t" + numbers.Text(shown(total.ExpandedLitres)) + "\t" +
                               numbers.Text(shown(total.WorstCaseLitres)) + "\n");
    return;
  }
  TJson document = run::JsonHead(pieces);
  const char* const questions[] = {"total", "total", "volume_at", "level_for", "level_for_percent"};
  document["question"] = questions[static_cast<int>(options.Question)];
  if (options.Question == TQuestion::VolumeAt || options.Question == TQuestion::LevelFor ||
      options.Question == TQuestion::LevelForPercent) {
    const bool level = options.Question == TQuestion::VolumeAt;
    const double asked = level ? static_cast<double>(MmToLength(options.RequestNumber, units.Length))
                         : options.Question == TQuestion::LevelFor
                             ? static_cast<double>(Mm3ToVolume(options.RequestNumber * 1e6L, units.Volume))
                             : static_cast<double>(options.RequestNumber);
    document["asked"] = asked;
  }
  document[answer.Quantity == TQuantity::Volume ? "volume" : "level"] = answer.Value;
  if (uncertainty) {
    const TVolumeUncertainty total = uncertainty->OfTotal();
    document["uncertainty"] = {
        {"expanded", shown(total.ExpandedLitres)}, {"coverage_factor", 2}, {"worst_case", shown(total.WorstCaseLitres)}};
  }
  tables::WriteJson(out, document);
}

} // namespace torotare::cli
