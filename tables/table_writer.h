#pragma once

#include "tables/text_output.h"
#include "model/profile.h"

#include <cstdio>
#include <span>
#include <string_view>

namespace torotare::tables {

// Streams the header and the rows to `out` as `table` computes them (its
// Done() and Next()), so memory stays flat whatever the row count.
// Tab-separated for `Table`; RFC 4180 CSV (CRLF, ';' between fields under a
// decimal comma) for `Csv`. Raises Exception when the output cannot be
// written, and whatever the table raises for a row. Made for the tare table
// (TTareTable), the table by volume (TVolumeStepTable) and the gauge table
// (TGaugeTable).
template <class Table>
void WriteTable(std::FILE* out, std::span<const std::string_view> header, Table& table, TOutputFormat format,
                std::string_view decimalSeparator);

void WriteTareTable(std::FILE* out, const TCavityProfile& profile, int levelStepMm, TOutputFormat format,
                    std::string_view decimalSeparator);

// One number in the general format, on a line of its own.
void WriteValue(std::FILE* out, double value, std::string_view decimalSeparator);

// The total volume, the tare table's last litres, as the window's total
// field shows it. The step matters only for the row limit the table is held to.
double TareTableTotal(const TCavityProfile& profile, int levelStepMm);

} // namespace torotare::tables
