#pragma once

// Every table a run makes, each one entry of RunTables(): its name, the
// sheet a workbook gives it (the same from both programs), and how it is
// made of the run's pieces as a column-model table (tables/columns.h), so
// that every writer serves it: printed as text, CSV or JSON, saved as a
// workbook's sheet, shown in the window, painted on the certificate.

#include "run/assembly.h"
#include "tables/columns.h"

#include <span>
#include <string>
#include <string_view>

namespace torotare::run {

enum class TTableKind { Tare, ByVolume, Gauge, Points, Float, StopValve };

struct TTableEntry {
  TTableKind Kind;
  std::string_view Key;       // in object and file names: "tare", "stop-valve"
  std::string_view SheetName; // in a workbook
  // The table of `pieces`. Raises what the pieces and the table raise.
  tables::TTable (*Make)(const TAssembly& pieces);
  // A JSON form of its own in place of the column model's, where the table
  // has one a device reads (the sender's points); none: the column model's.
  std::string (*OwnJson)(const TAssembly& pieces) = nullptr;
};

// In the order the window's tabs show them.
std::span<const TTableEntry> RunTables();
const TTableEntry& EntryOf(TTableKind kind);

// The table a question prints or saves; none for a question of one number,
// the points (which have forms of their own) and a product line.
std::optional<TTableKind> TableOf(TQuestion question);

} // namespace torotare::run
