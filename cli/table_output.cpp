#include "cli/table_output.h"

#include "cli/mounting.h"
#include "tables/lookups.h"
#include "tables/model_tables.h"
#include "tables/table_writer.h"
#include "model/errors.h"
#include "model/fill_level.h"
#include "model/level_for_volume.h"
#include "model/lpg_density.h"
#include "model/number_text.h"
#include "model/tare_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace torotare::cli {

namespace {

using tables::TJson;
using tables::TQuantity;

double InUnit(long double mm, TLengthUnit unit) { return static_cast<double>(MmToLength(mm, unit)); }

double ShownVolume(double volumeMm3, const TUnits& units) {
  return tables::Shown(TQuantity::Volume, volumeMm3, units);
}

// The tare table's last volume at the options' step: --total. On a tilted
// tank the gauge reads full before the tank is: the total is the whole
// cavity's, as on a level tank, the table's limits still holding.
double TotalMm3(const TOptions& options, const TVolumeCurve& curve) {
  TTareTable table(curve, options.Step);
  if (curve.Mounting && curve.Mounting->TiltDeg != 0)
    return CurveTotalMm3(curve);
  while (!table.Done())
    (void)table.Next();
  return table.LastVolumeMm3();
}

} // namespace

tables::TTable TableOf(const TOptions& options, const TVolumeCurve& curve) {
  tables::TTable table;
  switch (options.Question) {
  case TQuestion::VolumeStep:
    table = tables::VolumeStepTable(curve, options.RequestNumber);
    break;
  case TQuestion::Gauge:
    table = tables::GaugeTable(curve, options.GaugeDivisions);
    break;
  default:
    table = tables::TareTable(curve, options.Step);
    break;
  }
  if (options.DensityKgPerL)
    table = tables::WithMass(std::move(table), *options.DensityKgPerL);
  return table;
}

TJson JsonHead(const TOptions& options, const TVolumeCurve& curve) {
  const TUnits& units = options.Units;
  const TTankDimensions& d = options.Tank.Dimensions;
  TJson inputs{{"outer", InUnit(d.OuterDiameter, units.Length)},
               {"inner", InUnit(d.InnerDiameter, units.Length)},
               {"height", InUnit(d.OverallHeight, units.Length)},
               {"wall", InUnit(d.WallThickness, units.Length)},
               {"shape", options.Tank.ShapePosition},
               {"fullness", options.Tank.FullnessPosition},
               {"step", static_cast<double>(MmToLength(StepMm(options.Step), units.Length))}};
  if (options.DensityKgPerL)
    inputs["density"] = *options.DensityKgPerL;
  if (!options.Product.empty())
    inputs["product"] = options.Product;
  if (options.TemperatureC)
    inputs["temperature"] = *options.TemperatureC;
  // The tolerances the uncertainty column is propagated from, in the length
  // unit; held in mm as doubles, so shown to 12 significant figures, which
  // gives back the figures typed.
  const std::pair<const char*, double> tolerances[] = {{"tol_outer", options.TolOuterMm},
                                                       {"tol_inner", options.TolInnerMm},
                                                       {"tol_height", options.TolHeightMm},
                                                       {"tol_wall", options.TolWallMm}};
  for (const auto& [key, mm] : tolerances)
    if (mm != 0) {
      char text[32];
      std::snprintf(text, sizeof text, "%.12g", InUnit(mm, units.Length));
      inputs[key] = std::strtod(text, nullptr);
    }
  TJson head{{"inputs", inputs}, {"units", tables::UnitsJson(units)}};
  if (curve.Mounting && options.TiltDeg)
    head["mounting"] = MountingJson(curve, units);

  // A cavity that holds nothing has a table but neither a total nor a limit.
  try {
    const double total = CurveTotalMm3(curve);
    head["total"] = ShownVolume(total, units);
    const double fraction = options.FillLimitPercent / 100;
    const double volume = options.FillLimitPercent == 100 ? total : total * fraction;
    TJson limit{{"percent", options.FillLimitPercent},
                {"level", tables::LevelForVolume(curve, volume, units)},
                {"volume", ShownVolume(volume, units)}};
    if (options.DensityKgPerL)
      limit["mass"] = tables::Shown(TQuantity::Mass, MassKg(volume, *options.DensityKgPerL), units);
    if (const auto product = ParseProduct(options.Product, "."); product && fraction > 0) {
      const std::optional<double> full = LiquidFullCelsius(*product, *options.TemperatureC, fraction);
      limit["liquid_full_at"] = full ? TJson(RoundToHundredth(*full)) : TJson();
    }
    head["fill_limit"] = limit;
  } catch (const EEmptyCavity&) {
    head["total"] = ShownVolume(0, units);
    head["fill_limit"] = TJson();
  }
  return head;
}

void PrintTable(std::FILE* out, const TOptions& options, const tables::TTable& table, const TVolumeCurve& curve,
                std::string_view decimalSeparator, const tables::TJson& more) {
  if (options.Format == tables::TOutputFormat::Json) {
    TJson head = JsonHead(options, curve);
    if (more.is_object())
      for (const auto& [key, value] : more.items())
        head[key] = value;
    tables::WriteTableJson(out, head, table, options.Units);
  } else {
    tables::WriteTable(out, table, options.Units, options.Format, decimalSeparator);
  }
}

TAnswer AnswerOf(const TOptions& options, const TVolumeCurve& curve, std::string_view decimalSeparator) {
  const TUnits& units = options.Units;
  switch (options.Question) {
  case TQuestion::Total:
    return {TQuantity::Volume, ShownVolume(TotalMm3(options, curve), units)};
  case TQuestion::VolumeAt:
    return {TQuantity::Volume,
            tables::VolumeAtLevel(curve, static_cast<double>(options.RequestNumber), units, decimalSeparator)};
  case TQuestion::LevelFor:
    return {TQuantity::Level,
            tables::LevelForVolume(curve, static_cast<double>(options.RequestNumber * 1e6L), units)};
  default:
    return {TQuantity::Level, tables::LevelForPercent(curve, static_cast<double>(options.RequestNumber), units)};
  }
}

void PrintAnswer(std::FILE* out, const TOptions& options, const TAnswer& answer, const TVolumeCurve& curve,
                 std::string_view decimalSeparator) {
  if (options.Format != tables::TOutputFormat::Json) {
    tables::WriteValue(out, answer.Value, decimalSeparator);
    return;
  }
  TJson document = JsonHead(options, curve);
  const char* const questions[] = {"total", "total", "volume_at", "level_for", "level_for_percent"};
  document["question"] = questions[static_cast<int>(options.Question)];
  if (options.Question == TQuestion::VolumeAt || options.Question == TQuestion::LevelFor ||
      options.Question == TQuestion::LevelForPercent) {
    const bool level = options.Question == TQuestion::VolumeAt;
    const double asked = level ? static_cast<double>(MmToLength(options.RequestNumber, options.Units.Length))
                         : options.Question == TQuestion::LevelFor
                             ? static_cast<double>(Mm3ToVolume(options.RequestNumber * 1e6L, options.Units.Volume))
                             : static_cast<double>(options.RequestNumber);
    document["asked"] = asked;
  }
  document[answer.Quantity == TQuantity::Volume ? "volume" : "level"] = answer.Value;
  tables::WriteJson(out, document);
}

void PrintTotalWithUncertainty(std::FILE* out, const TOptions& options, const TAnswer& answer,
                               const TVolumeUncertainty& uncertainty, const TVolumeCurve& curve,
                               std::string_view decimalSeparator) {
  const auto shown = [&](double litres) { return tables::Shown(TQuantity::Uncertainty, litres * 1e6, options.Units); };
  const double expanded = shown(uncertainty.ExpandedLitres), worst = shown(uncertainty.WorstCaseLitres);
  if (options.Format == tables::TOutputFormat::Json) {
    TJson document = JsonHead(options, curve);
    document["question"] = "total";
    document["volume"] = answer.Value;
    document["uncertainty"] = {{"expanded", expanded}, {"coverage_factor", 2}, {"worst_case", worst}};
    tables::WriteJson(out, document);
    return;
  }
  const std::string separator(decimalSeparator);
  tables::WriteText(out, FloatToStr(answer.Value, separator) + "\t" + FloatToStr(expanded, separator) + "\t" +
                             FloatToStr(worst, separator) + "\n");
}

} // namespace torotare::cli
