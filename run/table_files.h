#pragma once

// A run's tables written, by the same writers from both programs: printed
// (tab-separated, CSV, or JSON with the run's head), copied as text, and
// saved to a file by its extension.

#include "run/assembly.h"
#include "run/run_tables.h"
#include "tables/text_output.h"

#include <cstdio>
#include <string>

namespace torotare::run {

// `table`, the table `kind` of `pieces` (EntryOf(kind).Make(pieces)), in
// `format`. Raises what the table's rows raise, and Exception when the
// output cannot be written.
void WriteRunTable(std::FILE* out, TTableKind kind, const tables::TTable& table, const TAssembly& pieces,
                   tables::TOutputFormat format);

// The same as a text, tab-separated or CSV, for a clipboard.
std::string RunTableText(const tables::TTable& table, const TAssembly& pieces, tables::TOutputFormat format);

// Saves `table` as the command line's --output does: a workbook of one
// sheet, the entry's, .xlsx when `path` ends in ".xlsx" and .xls otherwise.
// A tare table in mm and litres without a column of mass or of its
// uncertainty (TRun::PlainTable) is the window's export of its grid, cell
// for cell, through the spreadsheet server, which must be registered; any
// other table heads each column with its name and unit. Complete, or the old
// file as it was; raises what the save raises.
void SaveRunTableWorkbook(const std::string& path, TTableKind kind, const tables::TTable& table,
                          const TAssembly& pieces);

// Saves the table by the file's extension (any case): .csv and .json as
// printed in those formats, .xlsx and .xls as SaveRunTableWorkbook saves.
// Raises Exception for another extension.
void SaveRunTable(const std::string& path, TTableKind kind, const tables::TTable& table, const TAssembly& pieces);

} // namespace torotare::run
