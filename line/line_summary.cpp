#include "line/line_summary.h"

#include "tables/table_json.h"
#include "tables/text_output.h"
#include "model/fill_level.h"
#include "model/level_for_volume.h"
#include "model/number_text.h"
#include "model/setting_errors.h"
#include "model/tank.h"
#include "model/tare_table.h"

#include <cassert>
#include <cmath>
#include <optional>

namespace torotare::line {

namespace {

struct TLengths {
  long double Outer, Inner, Height, Wall;
};

TLengths LengthsOf(const TTank& tank) {
  const TTankDimensions& d = tank.Dimensions;
  return {d.OuterDiameter, d.InnerDiameter, d.OverallHeight, d.WallThickness};
}

// The column of the input a failure blames.
TLineColumn ColumnOf(TTankField field) {
  switch (field) {
  case TTankField::WallThickness: return TLineColumn::Wall;
  case TTankField::OuterDiameter: return TLineColumn::Outer;
  case TTankField::InnerDiameter: return TLineColumn::Inner;
  case TTankField::OverallHeight: return TLineColumn::Height;
  case TTankField::Shape: return TLineColumn::Shape;
  case TTankField::Fullness: return TLineColumn::Fullness;
  }
  return TLineColumn::Model;
}

// Volumes out of range come from lengths out of proportion: the largest one.
TLineColumn LargestLength(const TLengths& lengths) {
  const long double outer = fabsl(lengths.Outer), inner = fabsl(lengths.Inner), height = fabsl(lengths.Height);
  if (outer >= inner && outer >= height)
    return TLineColumn::Outer;
  return inner >= height ? TLineColumn::Inner : TLineColumn::Height;
}

} // namespace

TVolumeCurve CurveOf(const TModelSummary& model) {
  TVolumeCurve curve = LevelCurve(model.Profile);
  curve.Mounting = model.Mounting;
  return curve;
}

TModelSummary SummarizeModel(const TProductModel& model, std::string_view fileName, double fillLimitPercent,
                             const std::optional<TMounting>& mounting, const TNumberFormat& numbers) {
  const auto fail = [&](TLineColumn column, std::string_view what) {
    throw EProductLineError(fileName, model.LineNumber, ColumnName(column), what);
  };
  const TLengths lengths = LengthsOf(model.Tank);

  TModelSummary summary;
  summary.LineNumber = model.LineNumber;
  summary.Name = model.Name;
  summary.Tank = model.Tank;
  summary.LevelStepMm = model.LevelStepMm;
  summary.Tolerances = model.Tolerances;

  try {
    summary.Profile = ProfileOf(model.Tank);
  } catch (const EMathError& e) {
    const std::optional<TTankField> blamed = BlamedField(e);
    fail(blamed ? ColumnOf(*blamed) : LargestLength(lengths), e.what());
  }
  // No tank, however its numbers come out: a negative wall gives litres
  // that no cavity holds.
  if (const std::optional<TTankFault> fault = TankFault(model.Tank))
    fail(ColumnOf(fault->Field), fault->What);

  TTareRow last;
  try {
    if (mounting)
      summary.Mounting = SettingOf(summary.Profile, *mounting);
  } catch (const ESettingOutOfRange& e) {
    // The command line's setting, not a cell of the file: the line alone is named.
    throw EProductLineError(fileName, model.LineNumber, "", SettingRangeMessage(e, numbers));
  } catch (const EEmptyCavity& e) {
    // A tank too small for a millilitre: TankFault found nothing wrong with it.
    fail(TLineColumn::Height, e.GetMessage());
  } catch (const EMathError& e) {
    fail(LargestLength(lengths), e.what());
  }
  const TVolumeCurve curve = CurveOf(summary);

  try {
    TTareTable table(curve, model.LevelStepMm);
    summary.RowCount = table.RowCount();
    while (!table.Done())
      last = table.Next();
  } catch (const ETableTooLong& e) {
    fail(TLineColumn::Height, e.what());
  } catch (const EMathError& e) {
    fail(LargestLength(lengths), e.what());
  }
  summary.TotalLitres = last.Litres;

  try {
    if (summary.Mounting) {
      // The table's last row is the gauge's full reading, which on a tilted
      // tank may hold less than the whole: the total is the cavity's.
      summary.TotalLitres = LitresOf(MillilitresOf(CurveTotalMm3(curve)));
      const TOffScale off = OffScale(curve);
      summary.HeldAtZeroLitres = LitresOf(MillilitresOf(off.HeldAtZeroMm3));
      summary.AboveFullLitres = LitresOf(MillilitresOf(off.AboveFullMm3));
    }
    if (last.Millilitres <= 0 && !summary.Mounting)
      throw EEmptyCavity(last.Millilitres * 1000);
    const TFillLevel fill = FillLevelAtPercent(curve, fillLimitPercent);
    summary.FillLevelMm = fill.LevelMm;
    summary.FillLitres = fill.Litres;
  } catch (const EEmptyCavity& e) {
    // A tank too small for a millilitre: TankFault found nothing wrong with it.
    fail(TLineColumn::Height, e.GetMessage());
  } catch (const EMathError& e) {
    fail(LargestLength(lengths), e.what());
  }
  return summary;
}

std::vector<TModelSummary> SummarizeProductLine(TProductLineReader& reader, double fillLimitPercent,
                                                const std::optional<TMounting>& mounting,
                                                const std::function<void(const TModelSummary&)>& each) {
  std::vector<TModelSummary> rows;
  while (const std::optional<TProductModel> model = reader.Next()) {
    rows.push_back(SummarizeModel(*model, reader.FileName(), fillLimitPercent, mounting, reader.Numbers()));
    if (each)
      each(rows.back());
  }
  if (rows.empty())
    throw EProductLineError(reader.FileName(), 0, "", "the file has a header row but no model");
  return rows;
}

int SummaryColumnCountOf(const std::vector<TModelSummary>& rows) {
  return !rows.empty() && rows.front().Mounting ? MountedSummaryColumnCount : SummaryColumnCount;
}

std::vector<std::string> SummaryHeader(double fillLimitPercent, const TNumberFormat& numbers, bool mounted) {
  const std::string percent = FloatToStr(fillLimitPercent, numbers.DecimalSeparator);
  std::vector<std::string> header(LineColumnNames.begin(), LineColumnNames.begin() + LineInputColumnCount);
  header.push_back("litres");
  header.push_back("level at " + percent + " % (mm)");
  header.push_back("litres at " + percent + " %");
  assert(header.size() == SummaryColumnCount);
  if (mounted)
    header.insert(header.end(), {"tilt (degrees)", "low side toward (degrees)", "gauge at (mm)",
                                 "litres held at gauge 0", "litres missing at gauge full"});
  return header;
}

TSummaryCell SummaryCell(const TModelSummary& row, int column) {
  switch (column) {
  case 0: return std::string_view(row.Name);
  // The file's lengths as doubles, as a workbook's cell holds them.
  case 1: return static_cast<double>(row.Tank.Dimensions.OuterDiameter);
  case 2: return static_cast<double>(row.Tank.Dimensions.InnerDiameter);
  case 3: return static_cast<double>(row.Tank.Dimensions.OverallHeight);
  case 4: return row.Tank.Dimensions.WallThickness;
  case 5: return static_cast<double>(row.Tank.ShapePosition);
  case 6: return static_cast<double>(row.Tank.FullnessPosition);
  case 7: return static_cast<double>(row.LevelStepMm);
  case 8: return row.TotalLitres;
  case 9: return row.FillLevelMm;
  case 10: return row.FillLitres;
  case 11: return row.Mounting->TiltDeg;
  case 12: return row.Mounting->TowardDeg;
  case 13: return row.Mounting->GaugeRadiusMm;
  case 14: return row.HeldAtZeroLitres;
  case 15: return row.AboveFullLitres;
  default: assert(false && "the summary has eleven columns, or sixteen mounted"); return 0.0;
  }
}

void WriteSummaryJson(std::FILE* out, const std::vector<TModelSummary>& rows, double fillLimitPercent) {
  using tables::TJson;
  TJson columns = TJson::array();
  for (const std::string& header : SummaryHeader(fillLimitPercent, "."))
    columns.push_back(header);
  TJson models = TJson::array();
  for (const TModelSummary& row : rows) {
    TJson cells = TJson::array();
    for (int column = 0; column < SummaryColumnCount; ++column) {
      const TSummaryCell cell = SummaryCell(row, column);
      if (const auto* text = std::get_if<std::string_view>(&cell))
        cells.push_back(*text);
      else
        cells.push_back(std::get<double>(cell));
    }
    models.push_back(std::move(cells));
  }
  tables::WriteJson(out, TJson{{"units", tables::UnitsJson({})},
                               {"fill_limit", {{"percent", fillLimitPercent}}},
                               {"columns", columns},
                               {"rows", models}});
}

void WriteSummary(std::FILE* out, const std::vector<TModelSummary>& rows, double fillLimitPercent,
                  tables::TOutputFormat format, const TNumberFormat& numbers) {
  if (format == tables::TOutputFormat::Json) {
    WriteSummaryJson(out, rows, fillLimitPercent);
    return;
  }
  const tables::TLayout layout = tables::LayoutFor(format, numbers);
  tables::TOutputBuffer buffer(out);
  const auto endLine = [&] { buffer.Append(layout.LineEnd); };

  const int columns = SummaryColumnCountOf(rows);
  const std::vector<std::string> header = SummaryHeader(fillLimitPercent, numbers, columns != SummaryColumnCount);
  for (int column = 0; column < columns; ++column) {
    if (column != 0)
      buffer.Append(layout.FieldSeparator);
    tables::AppendField(buffer, layout, header[static_cast<std::size_t>(column)]);
  }
  endLine();

  std::string number(numbers.Room(GeneralFormatMaxChars), '\0');
  const bool numbersNeedQuoting = tables::NeedsQuotes(layout, numbers.DecimalSeparator);
  for (const TModelSummary& row : rows) {
    for (int column = 0; column < columns; ++column) {
      if (column != 0)
        buffer.Append(layout.FieldSeparator);
      const TSummaryCell cell = SummaryCell(row, column);
      if (const auto* text = std::get_if<std::string_view>(&cell)) {
        tables::AppendField(buffer, layout, *text);
        continue;
      }
      const std::string_view digits(number.data(), FormatGeneral(std::get<double>(cell), numbers.DecimalSeparator, number.data()));
      if (numbersNeedQuoting)
        tables::AppendField(buffer, layout, digits);
      else
        buffer.Append(digits);
    }
    endLine();
  }
  buffer.Finish();
}

} // namespace torotare::line
