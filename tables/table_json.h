#pragma once

// Tables and single answers as JSON, written by nlohmann/json (Debian's
// nlohmann-json3-dev, header only): every name and text escaped by it and
// every number its shortest text that reads back to the same double. A
// table's rows are streamed, each row's array written by the library as it
// is computed, so that memory stays flat for a million rows.

#include "tables/columns.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace torotare::tables {

using TJson = nlohmann::ordered_json;

// One object: the members of `head` in order (the inputs, the units, the
// fill limit…), then "columns" (each column's key, header and unit) and
// "rows", one array of numbers a row, each value as its kind shows it in
// `units`. Raises Exception when the output cannot be written, and whatever
// the table raises for a row.
void WriteTableJson(std::FILE* out, const TJson& head, const TTable& table, const TUnits& units);

// `document` indented, with a line end.
void WriteJson(std::FILE* out, const TJson& document);

// {"length": "mm", "volume": "l"}.
TJson UnitsJson(const TUnits& units);

} // namespace torotare::tables
