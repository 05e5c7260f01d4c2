#include "cli/line_summary.h"

#include "cli/text_output.h"
#include "model/fill_level.h"
#include "model/level_for_volume.h"
#include "model/number_text.h"
#include "model/tank_inputs.h"
#include "model/tare_table.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace torotare::cli {

namespace {

struct TLengths {
  long double Outer, Inner, Height, Wall;
};

TLengths ReadLengths(const TTankInputs& inputs, std::string_view separator) {
  return {StrToFloat(inputs.OuterDiameter, separator), StrToFloat(inputs.InnerDiameter, separator),
          StrToFloat(inputs.OverallHeight, separator), StrToFloat(inputs.WallThickness, separator)};
}

// The profile stores its fields in the window's order and stops at the first
// one out of range, leaving it as it was: the first field still unset names
// the input that broke it.
TLineColumn ColumnOfProfileFault(const TTankInputs& inputs, const TLengths& lengths, std::string_view separator) {
  try {
    (void)RoundedWallThickness(lengths.Wall);
  } catch (const EMathError&) {
    return TLineColumn::Wall;
  }
  constexpr double Unset = std::numeric_limits<double>::quiet_NaN();
  TCavityProfile profile{Unset, Unset, Unset, Unset, Unset, Unset, Unset};
  try {
    StoreProfileFromInputs(inputs, separator, SliderMaximum, profile);
  } catch (const EMathError&) {
  }
  if (std::isnan(profile.OuterRadius))
    return TLineColumn::Outer;
  if (std::isnan(profile.InnerRadius))
    return TLineColumn::Inner;
  if (std::isnan(profile.Height))
    return TLineColumn::Height;
  return TLineColumn::Inner; // the cavity's width, outer radius less inner, overflowed
}

// Volumes out of range come from lengths out of proportion: the largest one.
TLineColumn LargestLength(const TLengths& lengths) {
  const long double outer = fabsl(lengths.Outer), inner = fabsl(lengths.Inner), height = fabsl(lengths.Height);
  if (outer >= inner && outer >= height)
    return TLineColumn::Outer;
  return inner >= height ? TLineColumn::Inner : TLineColumn::Height;
}

// Which input leaves no room for liquid, and why, in the user's terms.
std::pair<TLineColumn, std::string> WhyEmpty(const TCavityProfile& profile, const TLengths& lengths) {
  const std::string empty = EEmptyCavity(0).GetMessage();
  if (!(profile.Height > 0))
    return lengths.Height > 0 ? std::pair(TLineColumn::Wall, empty + ": the wall takes the whole height")
                              : std::pair(TLineColumn::Height, empty + ": the height is not above 0");
  if (!(profile.OuterRadius > profile.InnerRadius))
    return lengths.Outer > lengths.Inner ? std::pair(TLineColumn::Wall, empty + ": the walls take the whole width")
                                         : std::pair(TLineColumn::Inner, empty + ": the inner diameter is not "
                                                                                 "below the outer one");
  return {TLineColumn::Height, empty};
}

} // namespace

TModelSummary SummarizeModel(const TProductModel& model, std::string_view fileName, double fillLimitPercent,
                             std::string_view decimalSeparator) {
  const auto fail = [&](TLineColumn column, std::string_view what) {
    throw EProductLineError(fileName, model.LineNumber, ColumnName(column), what);
  };
  const TLengths lengths = ReadLengths(model.Inputs, decimalSeparator);

  TModelSummary summary;
  summary.LineNumber = model.LineNumber;
  summary.Name = model.Name;
  summary.OuterMm = static_cast<double>(lengths.Outer);
  summary.InnerMm = static_cast<double>(lengths.Inner);
  summary.HeightMm = static_cast<double>(lengths.Height);
  summary.WallMm = static_cast<double>(lengths.Wall);
  summary.ShapePosition = model.Inputs.ShapePosition;
  summary.FullnessPosition = model.Inputs.FullnessPosition;
  summary.LevelStepMm = model.LevelStepMm;

  try {
    summary.Profile = ProfileFromInputs(model.Inputs, decimalSeparator);
  } catch (const EMathError& e) {
    fail(ColumnOfProfileFault(model.Inputs, lengths, decimalSeparator), e.what());
  }

  TTareRow last;
  try {
    TTareTable table(summary.Profile, model.LevelStepMm);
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
    if (last.Millilitres <= 0)
      throw EEmptyCavity(last.Millilitres * 1000);
    const TFillLevel fill = FillLevelAtPercent(summary.Profile, fillLimitPercent);
    summary.FillLevelMm = fill.LevelMm;
    summary.FillLitres = fill.Litres;
  } catch (const EEmptyCavity&) {
    const auto [column, why] = WhyEmpty(summary.Profile, lengths);
    fail(column, why);
  } catch (const EMathError& e) {
    fail(LargestLength(lengths), e.what());
  }
  return summary;
}

std::vector<TModelSummary> SummarizeProductLine(TProductLineReader& reader, double fillLimitPercent,
                                                std::string_view decimalSeparator) {
  std::vector<TModelSummary> rows;
  while (const std::optional<TProductModel> model = reader.Next())
    rows.push_back(SummarizeModel(*model, reader.FileName(), fillLimitPercent, decimalSeparator));
  if (rows.empty())
    throw EProductLineError(reader.FileName(), 0, "", "the file has a header row but no model");
  return rows;
}

std::vector<std::string> SummaryHeader(double fillLimitPercent, std::string_view decimalSeparator) {
  const std::string percent = FloatToStr(fillLimitPercent, decimalSeparator);
  std::vector<std::string> header(LineColumnNames.begin(), LineColumnNames.end());
  header.push_back("litres");
  header.push_back("level at " + percent + " % (mm)");
  header.push_back("litres at " + percent + " %");
  assert(header.size() == SummaryColumnCount);
  return header;
}

TSummaryCell SummaryCell(const TModelSummary& row, int column) {
  switch (column) {
  case 0: return std::string_view(row.Name);
  case 1: return row.OuterMm;
  case 2: return row.InnerMm;
  case 3: return row.HeightMm;
  case 4: return row.WallMm;
  case 5: return static_cast<double>(row.ShapePosition);
  case 6: return static_cast<double>(row.FullnessPosition);
  case 7: return static_cast<double>(row.LevelStepMm);
  case 8: return row.TotalLitres;
  case 9: return row.FillLevelMm;
  case 10: return row.FillLitres;
  default: assert(false && "the summary has eleven columns"); return 0.0;
  }
}

void WriteSummary(std::FILE* out, const std::vector<TModelSummary>& rows, double fillLimitPercent,
                  TOutputFormat format, std::string_view decimalSeparator) {
  const TLayout layout = LayoutFor(format, decimalSeparator);
  TOutputBuffer buffer(out);
  const auto endLine = [&] { buffer.Append(layout.LineEnd); };

  const std::vector<std::string> header = SummaryHeader(fillLimitPercent, decimalSeparator);
  for (int column = 0; column < SummaryColumnCount; ++column) {
    if (column != 0)
      buffer.Append(layout.FieldSeparator);
    AppendField(buffer, layout, header[static_cast<std::size_t>(column)]);
  }
  endLine();

  std::string number(GeneralFormatMaxChars + decimalSeparator.size(), '\0');
  const bool numbersNeedQuoting = NeedsQuotes(layout, decimalSeparator);
  for (const TModelSummary& row : rows) {
    for (int column = 0; column < SummaryColumnCount; ++column) {
      if (column != 0)
        buffer.Append(layout.FieldSeparator);
      const TSummaryCell cell = SummaryCell(row, column);
      if (const auto* text = std::get_if<std::string_view>(&cell)) {
        AppendField(buffer, layout, *text);
        continue;
      }
      const std::string_view digits(number.data(), FormatGeneral(std::get<double>(cell), decimalSeparator, number.data()));
      if (numbersNeedQuoting)
        AppendField(buffer, layout, digits);
      else
        buffer.Append(digits);
    }
    endLine();
  }
  buffer.Finish();
}

} // namespace torotare::cli
