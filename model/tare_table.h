#pragma once

#include "model/number_format.h"
#include "model/profile.h"
#include "model/units.h"
#include "model/volume_curve.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torotare {

inline constexpr int DefaultLevelStepMm = 5;

// Beyond this the table is refused before any row is computed: a million rows
// already cover a 5 km tall cavity at the default step.
inline constexpr std::int64_t MaxTareRows = 1'000'000;

inline constexpr std::array<std::string_view, 3> TareHeader = {"№", "Литры", "мм"};
inline constexpr int TareColumnCount = 3;

struct TTareRow {
  std::int64_t Number = 0;      // 1-based
  std::int64_t Millilitres = 0; // nearest whole millilitre, truncated after adding 0.5
  double Litres = 0;            // Millilitres × 0.001
  double LevelMm = 0;
};

// Rows for the levels 0, step, 2·step, … below the cavity's height, then one
// at the height itself; a single row at the height when it is 0 or less.
std::int64_t TareRowCount(double heightMm, int levelStepMm);
std::int64_t TareRowCount(double heightMm, const TLevelStep& step);

// Whole millilitres in `volumeMm3`; raises EInvalidOp beyond the 64-bit range.
std::int64_t MillilitresOf(double volumeMm3);

// Computes the tare table one row at a time, so that callers can stream rows
// out or show the rows done so far when a row fails. The constructor raises
// ETableTooLong, before any row, when the table would exceed MaxTareRows.
class TTareTable {
public:
  TTareTable(const TCavityProfile& profile, int levelStepMm = DefaultLevelStepMm);
  // The rows at the gauge's readings 0, step, … and the height, of any curve.
  TTareTable(const TVolumeCurve& curve, int levelStepMm = DefaultLevelStepMm);
  // At a step of any length unit (0.5 in): the k-th level is StepLevelMm(k,
  // step), which for whole millimetres is the sum the table has always formed.
  TTareTable(const TVolumeCurve& curve, const TLevelStep& step);

  std::int64_t RowCount() const { return Rows; }
  bool Done() const { return Finished; }

  // The next row; raises EOverflow or EInvalidOp when its volume is out of range.
  TTareRow Next();
  // The volume of the row Next() returned last, in mm³, before rounding: the
  // other volume units round it in their own thousandths.
  double LastVolumeMm3() const { return LastVolume; }

private:
  TVolumeCurve Curve;
  TLevelStep Step;
  std::int64_t Rows;
  std::int64_t NextNumber = 1;
  double Level = 0;
  double LastVolume = 0;
  bool Finished = false;
};

// The characters of any cell text FormatTareCell writes.
inline constexpr std::size_t TareCellMaxChars = 32;

// The text of one cell as the table shows it: column 0 the row number, 1 the
// litres, 2 the level in mm, into `out` of numbers.Room(TareCellMaxChars)
// bytes. Returns the length written.
std::size_t FormatTareCell(const TTareRow& row, int column, const TNumberFormat& numbers, char* out);

// The same text as a string, for callers off the hot path.
std::string TareCellText(const TTareRow& row, int column, const TNumberFormat& numbers);

} // namespace torotare
