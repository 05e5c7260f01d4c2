#include "tables/mounting_tables.h"

#include "model/errors.h"
#include "model/fill_level.h"
#include "model/number_text.h"

#include <vector>

namespace torotare::tables {

namespace {

void WriteRows(std::FILE* out, const std::vector<std::string>& header, const std::vector<std::vector<double>>& rows,
               TOutputFormat format, std::string_view separator) {
  const TLayout layout = LayoutFor(format, separator);
  TOutputBuffer buffer(out);
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (c != 0)
      buffer.Append(layout.FieldSeparator);
    AppendField(buffer, layout, header[c]);
  }
  buffer.Append(layout.LineEnd);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c != 0)
        buffer.Append(layout.FieldSeparator);
      AppendField(buffer, layout, FloatToStr(row[c], separator));
    }
    buffer.Append(layout.LineEnd);
  }
  buffer.Finish();
}

} // namespace

void WriteStopValveTable(std::FILE* out, const TStopValveTable& table, TOutputFormat format,
                         std::string_view separator) {
  std::vector<std::vector<double>> rows;
  for (const TStopValveRow& row : table.Rows)
    rows.push_back({static_cast<double>(row.TiltDeg), row.Cells[0].Percent, row.Cells[1].Percent, row.Cells[2].Percent});
  WriteRows(out, {"Наклон, °", "к 0°, %", "к 90°, %", "к 180°, %"}, rows, format, separator);
}

void WriteFloatTable(std::FILE* out, const TFittedFloatGauge& gauge, TOutputFormat format,
                     std::string_view separator) {
  const bool tilted = gauge.Setting.TiltDeg != 0;
  std::vector<std::string> header = {"Угол, °", "Высота, мм"};
  if (tilted)
    header.insert(header.end(), {"Радиус, мм", "Азимут, °", "Уровень, мм"});
  header.insert(header.end(), {"Литры", "Объём, %"});
  if (gauge.Sender)
    header.push_back("Сопротивление, Ом");
  std::vector<std::vector<double>> rows;
  for (const TFloatRow& row : gauge.Gauge.Rows) {
    std::vector<double> values = {RoundToHundredth(row.AngleDeg), RoundToHundredth(row.FloatHeightMm)};
    if (tilted)
      values.insert(values.end(), {RoundToHundredth(row.FloatRadiusMm), RoundToHundredth(row.FloatAzimuthDeg),
                                   RoundToHundredth(row.GaugeLevelMm)});
    values.insert(values.end(), {row.Litres, row.Percent});
    if (row.Ohms)
      values.push_back(RoundToHundredth(*row.Ohms));
    rows.push_back(std::move(values));
  }
  WriteRows(out, header, rows, format, separator);
}

void WriteStopValveWorkbook(const std::string&, const TStopValveTable&, std::string_view) {
  throw Exception("not yet");
}

} // namespace torotare::tables
