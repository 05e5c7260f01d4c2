#include "line/water_draw_file.h"

#include "line/csv_records.h"
#include "model/number_text.h"

#include <cmath>
#include <limits>
#include <optional>

namespace torotare::line {

namespace {

enum TColumn : std::size_t { Level, Litres, Kilograms, Temperature };

[[noreturn]] void RaiseWaterDrawFileError(std::string_view fileName, int lineNumber, std::string_view column,
                                          std::string_view what) {
  throw EWaterDrawFileError(fileName, lineNumber, column, what);
}

std::string_view NameOf(TColumn column) { return WaterDrawColumnNames[column]; }

} // namespace

EWaterDrawFileError::EWaterDrawFileError(std::string_view fileName, int lineNumber, std::string_view column,
                                         std::string_view what)
    : Exception(FileLineMessage(fileName, lineNumber, column, what)) {}

TWaterDrawFile ReadWaterDrawFile(std::istream& in, std::string fileName, std::string_view decimalSeparator) {
  TCsvRecords records(in, fileName, RaiseWaterDrawFileError);
  const std::vector<std::size_t> columns = records.ReadHeader(WaterDrawColumnNames, "a water draw");
  bool seen[WaterDrawColumnNames.size()] = {};
  for (const std::size_t column : columns)
    seen[column] = true;
  const int header = records.HeaderLine();
  if (!seen[Level])
    records.Fail(header, NameOf(Level), "missing from the header");
  if (seen[Litres] && seen[Kilograms])
    records.Fail(header, NameOf(Kilograms), "give either litres, or kg with temperature, not both");
  if (!seen[Litres] && !seen[Kilograms])
    records.Fail(header, NameOf(Litres), "missing from the header (or kg with temperature, for weighed water)");
  if (seen[Kilograms] && !seen[Temperature])
    records.Fail(header, NameOf(Temperature),
                 "missing from the header: weighed water needs its temperature (°C) to become litres");
  if (seen[Litres] && seen[Temperature])
    records.Fail(header, NameOf(Temperature), "only with kg: measured litres need no temperature");

  TWaterDrawFile file;
  file.FileName = std::move(fileName);
  file.Weighed = seen[Kilograms];
  std::vector<TCsvField> fields;
  while (records.ReadRecord(fields, decimalSeparator)) {
    double values[WaterDrawColumnNames.size()] = {};
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const TCsvField& field = fields[i];
      const std::string_view column = NameOf(static_cast<TColumn>(columns[i]));
      long double value = 0;
      try {
        value = StrToFloat(field.Text, decimalSeparator);
      } catch (const EConvertError&) {
        records.Fail(field.LineNumber, column, "'" + ShortText(field.Text) + "' is not a valid floating point value");
      }
      if (!(fabsl(value) <= std::numeric_limits<double>::max()))
        records.Fail(field.LineNumber, column, "'" + ShortText(field.Text) + "' is too large a number");
      values[columns[i]] = static_cast<double>(value);
    }
    const int line = fields.front().LineNumber;
    TWaterDrawPoint point{values[Level], values[Litres]};
    if (file.Weighed) {
      try {
        point.Litres = WeighedLitres(values[Kilograms], values[Temperature]);
      } catch (const EWaterDraw& e) {
        const bool temperature = e.Column == TWaterDrawColumn::Temperature;
        records.Fail(line, NameOf(temperature ? Temperature : Kilograms), e.what());
      }
    }
    if (file.Points.size() == MaxWaterDrawPoints)
      records.Fail(line, "", "a water draw has at most " + std::to_string(MaxWaterDrawPoints) + " points");
    file.Points.push_back(point);
    file.LineNumbers.push_back(line);
  }
  return file;
}

TWaterDrawFile ReadWaterDrawPath(const std::string& path, std::string_view decimalSeparator) {
  std::ifstream file = OpenCsvFile(path, RaiseWaterDrawFileError);
  return ReadWaterDrawFile(file, path, decimalSeparator);
}

TWaterDrawFit FitWaterDrawFile(const TCavityProfile& profile, const TWaterDrawFile& file, double maxDeviationPercent) {
  try {
    return FitWaterDraw(profile, file.Points, maxDeviationPercent);
  } catch (const EWaterDraw& e) {
    const int line = e.Point && *e.Point < file.LineNumbers.size() ? file.LineNumbers[*e.Point] : 0;
    std::string_view column;
    if (e.Column && line > 0) {
      switch (*e.Column) {
      case TWaterDrawColumn::Level: column = NameOf(Level); break;
      case TWaterDrawColumn::Litres:
      case TWaterDrawColumn::Kilograms: column = NameOf(file.Weighed ? Kilograms : Litres); break;
      case TWaterDrawColumn::Temperature: column = NameOf(Temperature); break;
      }
    }
    throw EWaterDrawFileError(file.FileName, line, column, e.what());
  } catch (const EMathError& e) {
    // Volumes beyond what the fit's sums hold: the largest one is to blame.
    std::size_t largest = 0;
    for (std::size_t i = 1; i < file.Points.size(); ++i)
      if (std::fabs(file.Points[i].Litres) > std::fabs(file.Points[largest].Litres))
        largest = i;
    const int line = largest < file.LineNumbers.size() ? file.LineNumbers[largest] : 0;
    throw EWaterDrawFileError(file.FileName, line, line > 0 ? NameOf(file.Weighed ? Kilograms : Litres) : "",
                              e.GetMessage() + ": the volumes are too large to fit");
  }
}

} // namespace torotare::line
