#pragma once

#include "tables/columns.h"
#include "tables/text_output.h"
#include "model/profile.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace torotare::tables {

// Streams the header and the rows to `out` as the table computes them, so
// memory stays flat whatever the row count: tab-separated for `Table`, RFC
// 4180 CSV (CRLF, ';' between fields under a decimal comma) for `Csv`. Each
// value shown in the units of `numbers` as its column's kind rounds it.
// Raises Exception when the output cannot be written, and whatever the table
// raises for a row.
void WriteTable(std::FILE* out, const TTable& table, const TNumberFormat& numbers, TOutputFormat format);

// The same as a text, for a clipboard or a device's settings.
std::string TableText(const TTable& table, const TNumberFormat& numbers, TOutputFormat format);

// The tare table of `profile` at a step of whole mm, in mm and litres.
void WriteTareTable(std::FILE* out, const TCavityProfile& profile, int levelStepMm, TOutputFormat format,
                    const TNumberFormat& numbers);

// `text` as it stands.
void WriteText(std::FILE* out, std::string_view text);

// One number in the general format, on a line of its own.
void WriteValue(std::FILE* out, double value, const TNumberFormat& numbers);

// The total volume, the tare table's last litres, as the window's total
// field shows it. The step matters only for the row limit the table is held to.
double TareTableTotal(const TCavityProfile& profile, int levelStepMm);

} // namespace torotare::tables
