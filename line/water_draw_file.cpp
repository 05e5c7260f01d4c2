#include "line/water_draw_file.h"

#include "line/csv_records.h"
#include "model/number_text.h"

#include <cmath>
#include <limits>
#include <optional>

namespace torotare::line {

namespace {

enum TColumn : std::size_t { Level, Litres, Kilograms, Temperature, Increment, IncrementKg };

[[noreturn]] void RaiseWaterDrawFileError(std::string_view fileName, int lineNumber, std::string_view column,
                                          std::string_view what) {
  throw EWaterDrawFileError(fileName, lineNumber, column, what);
}

std::string_view NameOf(TColumn column) { return WaterDrawColumnNames[column]; }

constexpr TColumn VolumeColumns[] = {Litres, Kilograms, Increment, IncrementKg};

bool IsWeighed(TColumn column) { return column == Kilograms || column == IncrementKg; }

// Raises a fault of the points, `e`, at its point's line and column.
[[noreturn]] void RaiseAtPoint(const TWaterDrawFile& file, const EWaterDraw& e) {
  const int line = e.Point && *e.Point < file.LineNumbers.size() ? file.LineNumbers[*e.Point] : 0;
  std::string_view column;
  if (e.Column && line > 0) {
    switch (*e.Column) {
    case TWaterDrawColumn::Level: column = NameOf(Level); break;
    case TWaterDrawColumn::Litres:
    case TWaterDrawColumn::Kilograms: column = file.VolumeColumn; break;
    case TWaterDrawColumn::Temperature: column = NameOf(Temperature); break;
    }
  }
  throw EWaterDrawFileError(file.FileName, line, column, e.what());
}

} // namespace

EWaterDrawFileError::EWaterDrawFileError(std::string_view fileName, int lineNumber, std::string_view column,
                                         std::string_view what)
    : Exception(FileLineMessage(fileName, lineNumber, column, what)) {}

TWaterDrawFile ReadWaterDrawFile(std::istream& in, std::string fileName, const TNumberFormat& numbers) {
  TCsvRecords records(in, fileName, RaiseWaterDrawFileError);
  const std::vector<std::size_t> columns = records.ReadHeader(WaterDrawColumnNames, "a water draw");
  bool seen[WaterDrawColumnNames.size()] = {};
  for (const std::size_t column : columns)
    seen[column] = true;
  const int header = records.HeaderLine();
  if (!seen[Level])
    records.Fail(header, NameOf(Level), "missing from the header");
  std::optional<TColumn> volume;
  for (const TColumn column : VolumeColumns) {
    if (!seen[column])
      continue;
    if (volume)
      records.Fail(header, NameOf(column),
                   "give one volume column: litres, kg with temperature, increment, or increment_kg with temperature");
    volume = column;
  }
  if (!volume)
    records.Fail(header, NameOf(Litres),
                 "missing from the header (or kg with temperature, for weighed water; increment or increment_kg for "
                 "what each step delivered)");
  const bool weighed = IsWeighed(*volume);
  if (weighed && !seen[Temperature])
    records.Fail(header, NameOf(Temperature),
                 "missing from the header: weighed water needs its temperature (°C) to become litres");
  if (!weighed && seen[Temperature])
    records.Fail(header, NameOf(Temperature),
                 "only with kg or increment_kg: measured litres need no temperature (give the draw's temperature "
                 "apart)");

  TWaterDrawFile file;
  file.FileName = std::move(fileName);
  file.Weighed = weighed;
  file.VolumeColumn = NameOf(*volume);
  file.Measurement.Quantity = weighed ? TDrawQuantity::Kilograms : TDrawQuantity::Litres;
  file.Measurement.Increments = *volume == Increment || *volume == IncrementKg;
  long double runningTotal = 0;
  int deliveries = 0;
  std::vector<TCsvField> fields;
  while (records.ReadRecord(fields, numbers)) {
    double values[WaterDrawColumnNames.size()] = {};
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const TCsvField& field = fields[i];
      const std::string_view column = NameOf(static_cast<TColumn>(columns[i]));
      long double value = 0;
      try {
        value = numbers.Read(field.Text);
      } catch (const EConvertError&) {
        records.Fail(field.LineNumber, column, "'" + ShortText(field.Text) + "' is not a valid floating point value");
      }
      if (!(fabsl(value) <= std::numeric_limits<double>::max()))
        records.Fail(field.LineNumber, column, "'" + ShortText(field.Text) + "' is too large a number");
      values[columns[i]] = static_cast<double>(value);
    }
    const int line = fields.front().LineNumber;
    TDrawReading reading{values[Level], values[*volume], 1, std::nullopt};
    if (file.Measurement.Increments) {
      const double increment = values[*volume];
      if (!std::isfinite(increment))
        records.Fail(line, NameOf(*volume), "The increment is not a number");
      if (increment < 0)
        records.Fail(line, NameOf(*volume), "An increment cannot be negative");
      runningTotal += increment;
      if (increment > 0)
        ++deliveries;
      reading.Quantity = static_cast<double>(runningTotal);
      reading.Deliveries = deliveries;
    }
    TWaterDrawPoint point{reading.LevelMm, reading.Quantity};
    if (weighed) {
      reading.TemperatureC = values[Temperature];
      point.TemperatureC = reading.TemperatureC;
      try {
        point.Litres = WeighedLitres(reading.Quantity, values[Temperature]);
      } catch (const EWaterDraw& e) {
        const bool temperature = e.Column == TWaterDrawColumn::Temperature;
        records.Fail(line, temperature ? NameOf(Temperature) : NameOf(*volume), e.what());
      }
    }
    if (file.Points.size() == MaxWaterDrawPoints)
      records.Fail(line, "", "a water draw has at most " + std::to_string(MaxWaterDrawPoints) + " points");
    file.Measurement.Readings.push_back(reading);
    file.Points.push_back(point);
    file.LineNumbers.push_back(line);
  }
  return file;
}

TWaterDrawFile ReadWaterDrawPath(const std::string& path, const TNumberFormat& numbers) {
  std::ifstream file = OpenCsvFile(path, RaiseWaterDrawFileError);
  return ReadWaterDrawFile(file, path, numbers);
}

TWaterDrawFit FitWaterDrawFile(const TCavityProfile& profile, const TWaterDrawFile& file, double maxDeviationPercent) {
  TWaterDrawConditions conditions;
  conditions.MaxDeviationPercent = maxDeviationPercent;
  return FitWaterDrawFile(profile, file, conditions);
}

TWaterDrawFit FitWaterDrawFile(const TCavityProfile& profile, const TWaterDrawFile& file,
                               const TWaterDrawConditions& conditions, double airKgPerM3) {
  try {
    const std::vector<TWaterDrawPoint> points =
        airKgPerM3 == AirDensityKgPerM3 ? file.Points : DrawPoints(file.Measurement, conditions, airKgPerM3);
    return FitWaterDraw(profile, points, conditions);
  } catch (const EWaterDraw& e) {
    RaiseAtPoint(file, e);
  } catch (const EMathError& e) {
    // Volumes beyond what the fit's sums hold: the largest one is to blame.
    std::size_t largest = 0;
    for (std::size_t i = 1; i < file.Points.size(); ++i)
      if (std::fabs(file.Points[i].Litres) > std::fabs(file.Points[largest].Litres))
        largest = i;
    const int line = largest < file.LineNumbers.size() ? file.LineNumbers[largest] : 0;
    throw EWaterDrawFileError(file.FileName, line, line > 0 ? file.VolumeColumn : "",
                              e.GetMessage() + ": the volumes are too large to fit");
  }
}

} // namespace torotare::line
