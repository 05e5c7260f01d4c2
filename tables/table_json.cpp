#include "tables/table_json.h"

#include "tables/text_output.h"

#include <string>
#include <vector>

namespace torotare::tables {

namespace {

// Texts that are not UTF-8 (a serial typed in another encoding) are written
// with U+FFFD in their place rather than refused half way through a table.
std::string Dumped(const TJson& value, int indent = -1) {
  return value.dump(indent, ' ', false, TJson::error_handler_t::replace);
}

TJson ColumnJson(const TColumn& column, const TUnits& units) {
  TJson json;
  json["key"] = column.Key;
  json["header"] = HeaderText(column, units);
  const std::string_view unit = UnitKey(column.Quantity, units);
  json["unit"] = unit.empty() ? TJson() : TJson(unit);
  return json;
}

} // namespace

void WriteTableJson(std::FILE* out, const TJson& head, const TTable& table, const TUnits& units) {
  TOutputBuffer buffer(out);
  buffer.Append("{\n");
  for (const auto& [key, value] : head.items())
    buffer.Append("  " + Dumped(key) + ": " + Dumped(value) + ",\n");
  buffer.Append("  \"columns\": [");
  for (std::size_t column = 0; column < table.Columns.size(); ++column)
    buffer.Append((column == 0 ? "\n    " : ",\n    ") + Dumped(ColumnJson(table.Columns[column], units)));
  buffer.Append("\n  ],\n  \"rows\": [");

  const std::size_t columns = table.Columns.size();
  std::vector<double> values(columns);
  TJson row = TJson::array();
  bool first = true;
  for (const auto rows = table.Rows(); !rows->Done();) {
    rows->Next(values);
    row.clear();
    for (std::size_t column = 0; column < columns; ++column) {
      const TQuantity quantity = table.Columns[column].Quantity;
      const double shown = Shown(quantity, values[column], units);
      if (quantity == TQuantity::RowNumber)
        row.push_back(static_cast<std::int64_t>(shown));
      else
        row.push_back(shown);
    }
    buffer.Append(first ? "\n    " : ",\n    ");
    buffer.Append(Dumped(row));
    first = false;
  }
  buffer.Append("\n  ]\n}\n");
  buffer.Finish();
}

void WriteJson(std::FILE* out, const TJson& document) {
  TOutputBuffer buffer(out);
  buffer.Append(Dumped(document, 2));
  buffer.Append("\n");
  buffer.Finish();
}

TJson UnitsJson(const TUnits& units) {
  return {{"length", UnitName(units.Length)}, {"volume", UnitName(units.Volume)}};
}

} // namespace torotare::tables
