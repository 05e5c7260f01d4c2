#pragma once

#include "tables/text_output.h"
#include "line/product_line.h"
#include "model/mounting.h"
#include "model/profile.h"
#include "model/volume_curve.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace torotare::line {

// What a product line's summary shows of one model, as plain numbers, and
// the tank and profile its own table and certificate are built from again
// when they are written out. Kept small: a line of 100,000 models holds
// 100,000 of these and no table.
struct TModelSummary {
  int LineNumber = 0;
  std::string Name;
  TTank Tank;             // as the file's cells give it
  int LevelStepMm = 0;
  TLineTolerances Tolerances; // as the file's cells give them, for the certificates
  TCavityProfile Profile; // exactly as the window builds it from the same inputs
  std::int64_t RowCount = 0;
  double TotalLitres = 0;    // the table's last row: what --total prints
  double FillLevelMm = 0;    // at the filling limit, rounded to 0.01
  double FillLitres = 0;     // held at that limit, as the table rounds litres
  // The model as the line's mounting sets it up, read at its gauge, and what
  // that gauge's scale leaves out (in litres, as the table rounds them).
  std::optional<TTiltSetting> Mounting;
  double HeldAtZeroLitres = 0;
  double AboveFullLitres = 0;
};

// The curve the model's tables read.
TVolumeCurve CurveOf(const TModelSummary& model);

// Computes one model as the window would: its profile, its whole tare table
// (so that a row that fails is found now, not while a file is half written)
// and the level and litres at `fillLimitPercent`. Raises EProductLineError
// naming the model's line and the column at fault (the one the failure itself
// blames, where it blames one), for a table beyond the row limit, a cavity
// that holds nothing or arithmetic out of range.
// With a mounting, every model is tilted and gauged as it says, its gauge at
// the middle of its own ring unless the mounting places it: its table and
// fill level are read at that gauge, and a gauge outside its ring is refused
// on its line, the range written in `numbers`.
TModelSummary SummarizeModel(const TProductModel& model, std::string_view fileName, double fillLimitPercent,
                             const std::optional<TMounting>& mounting = std::nullopt,
                             const TNumberFormat& numbers = {});

// How far a long write has got: `done` of `total` steps. It may raise to
// stop the write, which then leaves the file as it was.
using TLineProgress = std::function<void(std::size_t done, std::size_t total)>;

// Reads and computes every model of the file, in file order, before the
// caller writes anything; the first faulty line raises EProductLineError.
// With a mounting, every model is mounted as it says. `each`, when given,
// hears of every model as it is computed, and may raise to stop the reading.
std::vector<TModelSummary> SummarizeProductLine(TProductLineReader& reader, double fillLimitPercent,
                                                const std::optional<TMounting>& mounting = std::nullopt,
                                                const std::function<void(const TModelSummary&)>& each = {});

// The summary's columns: the model's name, its eight inputs, the total litres,
// and the level (mm) and litres at the filling limit; on a mounted line five
// more: the tilt, the low side's direction, the gauge's radius, the litres
// held at the gauge's 0 and those missing at its full height.
inline constexpr int SummaryColumnCount = 11;
inline constexpr int MountedSummaryColumnCount = 16;
int SummaryColumnCountOf(const std::vector<TModelSummary>& rows);

std::vector<std::string> SummaryHeader(double fillLimitPercent, const TNumberFormat& numbers,
                                       bool mounted = false);

// A cell of the summary: the name as text, every other column as a number.
using TSummaryCell = std::variant<std::string_view, double>;
TSummaryCell SummaryCell(const TModelSummary& row, int column);

// The header and one line per model, numbers in the general format with the
// user's notation: tab-separated for `Table`, RFC 4180 CSV for `Csv`; for
// `Json` one object of the units, the fill limit, the columns and a row of
// the same values per model, names as texts and numbers as numbers.
void WriteSummary(std::FILE* out, const std::vector<TModelSummary>& rows, double fillLimitPercent,
                  tables::TOutputFormat format, const TNumberFormat& numbers);

} // namespace torotare::line
