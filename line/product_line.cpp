#include "line/product_line.h"

#include "tables/text_output.h"
#include "tables/value_rules.h"
#include "workbook/utf8_text.h"
#include "model/name_text.h"
#include "model/number_text.h"

#include <algorithm>

namespace torotare::line {

namespace {

// Well-formed UTF-8: the name reaches sheet names, certificates and terminals.
bool IsUtf8(std::string_view text) {
  const std::string name(text);
  for (std::size_t at = 0; at < name.size();) {
    const workbook::TUtf8Char c = workbook::DecodeUtf8(name, at);
    if (c.Code == U'\uFFFD' && c.Length == 1)
      return false; // a stray byte, not a U+FFFD written in the file
    at += c.Length;
  }
  return true;
}

bool HasControlCharacter(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return true;
  return false;
}

constexpr bool IsRequired(TLineColumn column) { return static_cast<int>(column) <= static_cast<int>(TLineColumn::Wall); }

[[noreturn]] void RaiseProductLineError(std::string_view fileName, int lineNumber, std::string_view column,
                                        std::string_view what) {
  throw EProductLineError(fileName, lineNumber, column, what);
}

} // namespace

std::ifstream OpenProductLineFile(const std::string& path) { return OpenCsvFile(path, RaiseProductLineError); }

std::string_view ColumnName(TLineColumn column) { return LineColumnNames[static_cast<std::size_t>(column)]; }

EProductLineError::EProductLineError(std::string_view fileName, int lineNumber, std::string_view column,
                                     std::string_view what)
    : Exception(FileLineMessage(fileName, lineNumber, column, what)), Line(lineNumber), BlamedColumn(column) {}

TTolerances TLineTolerances::Over(const TTolerances& defaults) const {
  return {OuterDiameterMm.value_or(defaults.OuterDiameterMm), InnerDiameterMm.value_or(defaults.InnerDiameterMm),
          OverallHeightMm.value_or(defaults.OverallHeightMm), WallThicknessMm.value_or(defaults.WallThicknessMm)};
}

TProductLineReader::TProductLineReader(std::istream& in, std::string fileName, TNumberFormat numbers)
    : Records(in, std::move(fileName), RaiseProductLineError), Format(std::move(numbers)) {
  bool seen[LineColumnCount] = {};
  for (const std::size_t index : Records.ReadHeader(LineColumnNames, "a product line")) {
    seen[index] = true;
    Columns.push_back(static_cast<TLineColumn>(index));
  }
  for (int index = 0; index < LineColumnCount; ++index)
    if (!seen[index] && IsRequired(static_cast<TLineColumn>(index)))
      Fail(Records.HeaderLine(), LineColumnNames[static_cast<std::size_t>(index)], "missing from the header");
}

void TProductLineReader::Fail(int lineNumber, std::string_view column, std::string_view what) const {
  Records.Fail(lineNumber, column, what);
}

void TProductLineReader::ReadCell(TProductModel& model, TCells& cells, TLineColumn column, const TCsvField& field) {
  const std::string_view name = ColumnName(column);
  const std::string_view text = Trimmed(field.Text);
  const auto whole = [&](int& target, const tables::TValueRule& rule) {
    if (text.empty())
      return; // the default
    const std::optional<int> value = tables::ReadWhole(text, rule, Format);
    if (!value)
      Fail(field.LineNumber, name, tables::TakesNot(rule, ShortText(text), Format));
    target = *value;
  };
  const auto length = [&] {
    try {
      return Format.Read(field.Text);
    } catch (const EConvertError&) {
      // The cell's own text, however long, and whatever NULs it holds.
      Fail(field.LineNumber, name, "'" + ShortText(field.Text) + "' is not a valid floating point value");
    }
  };

  // Empty: the command line's tolerance, or none.
  const auto tolerance = [&](std::optional<double>& target) {
    if (text.empty())
      return;
    const long double value = length();
    if (!tables::ToleranceRule.Range.Contains(value))
      Fail(field.LineNumber, name, tables::TakesNot(tables::ToleranceRule, ShortText(text), Format));
    target = static_cast<double>(value);
  };

  switch (column) {
  case TLineColumn::Model:
    if (text.empty())
      Fail(field.LineNumber, name, "the model has no name");
    if (!IsUtf8(text))
      Fail(field.LineNumber, name, "the name is not UTF-8 text");
    if (HasControlCharacter(text))
      Fail(field.LineNumber, name, "the name holds a line break, tab or other control character");
    if (const std::optional<std::string> fault = NameFault(text))
      Fail(field.LineNumber, name, "the name " + *fault);
    model.Name = text;
    break;
  case TLineColumn::Outer: cells.Outer = length(); break;
  case TLineColumn::Inner: cells.Inner = length(); break;
  case TLineColumn::Height: cells.Height = length(); break;
  case TLineColumn::Wall: {
    const long double wall = length();
    try {
      cells.Wall = RoundedWallThickness(wall);
    } catch (const EMathError& e) {
      Fail(field.LineNumber, name, e.what());
    }
    break;
  }
  case TLineColumn::Shape: whole(cells.Shape, tables::SliderPositionRule); break;
  case TLineColumn::Fullness: whole(cells.Fullness, tables::SliderPositionRule); break;
  case TLineColumn::Step: whole(model.LevelStepMm, tables::LevelStepRule); break;
  case TLineColumn::TolOuter: tolerance(model.Tolerances.OuterDiameterMm); break;
  case TLineColumn::TolInner: tolerance(model.Tolerances.InnerDiameterMm); break;
  case TLineColumn::TolHeight: tolerance(model.Tolerances.OverallHeightMm); break;
  case TLineColumn::TolWall: tolerance(model.Tolerances.WallThicknessMm); break;
  }
}

std::optional<TProductModel> TProductLineReader::Next() {
  if (!Records.ReadRecord(Record, Format))
    return std::nullopt;

  const int recordLine = Record.front().LineNumber;
  TProductModel model;
  model.LineNumber = recordLine;
  TCells cells;
  for (std::size_t i = 0; i < Columns.size(); ++i)
    ReadCell(model, cells, Columns[i], Record[i]);
  model.Tank = MakeTank(cells.Outer, cells.Inner, cells.Height, cells.Wall, cells.Shape, cells.Fullness);

  const auto [earlier, added] = LineOfName.try_emplace(model.Name, recordLine);
  if (!added)
    Fail(recordLine, ColumnName(TLineColumn::Model),
         "'" + model.Name + "' is already the model on line " + std::to_string(earlier->second));
  return model;
}

} // namespace torotare::line
