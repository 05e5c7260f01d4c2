#pragma once

#include "model/errors.h"
#include "model/profile.h"
#include "model/tare_table.h"
#include "model/volume_curve.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace torotare {

// The tare table turned round, for dip sticks marked by volume: rows at 0, L,
// 2L, … litres below the total, then a row at the total, each with the level
// at which the tank holds it, rounded to 0.01 mm, and its litres to the
// millilitre. The rows are the tare table's rows (same columns, same texts);
// the last one holds the tare table's total at the full height.
class TVolumeStepTable {
public:
  // Raises EVolumeOutOfRange for a step of 0 litres or less (or not a
  // number), EEmptyCavity for a cavity that holds nothing and ETableTooLong,
  // before any row, when the table would exceed MaxTareRows.
  TVolumeStepTable(const TCavityProfile& profile, long double stepLitres);
  // The same for any curve; the last row is the full tank at the reading that first holds it.
  TVolumeStepTable(const TVolumeCurve& curve, long double stepLitres);

  std::int64_t RowCount() const { return Rows; }
  bool Done() const { return NextNumber > Rows; }
  TTareRow Next();
  // The row Next() returned last, before rounding: its volume in mm³ and its
  // level in mm, for the units that round them their own way.
  double LastVolumeMm3() const { return LastVolume; }
  double LastLevelMm() const { return LastLevel; }

private:
  TVolumeCurve Curve;
  long double StepMm3;
  double TotalMm3;
  std::int64_t Rows;
  std::int64_t NextNumber = 1;
  double LastVolume = 0;
  double LastLevel = 0;
};

// The points a level sender's calibration needs: N + 1 levels at equal steps
// of the cavity's height from 0 % to 100 %, with the share of the total
// volume held at each.
struct TGaugeRow {
  std::int64_t Number = 0;   // 1-based
  double LevelPercent = 0;   // of the height, rounded to 0.01
  double VolumePercent = 0;  // of the total volume, rounded to 0.01
  double LevelMm = 0;        // rounded to 0.01 mm
  std::int64_t Millilitres = 0;
  double Litres = 0;         // as the tare table's litres
};

inline constexpr int GaugeColumnCount = 5;
inline constexpr std::array<std::string_view, GaugeColumnCount> GaugeHeader = {"№", "Уровень, %", "Объём, %", "мм",
                                                                                "Литры"};
inline constexpr int MaxGaugeDivisions = 1000;

// A table whose rows, at the precision they are shown with, would repeat.
class ETableTooFine : public Exception {
public:
  using Exception::Exception;
};

// The most steps a gauge table of `profile` may have: its levels, shown to
// 0.01 mm, must not repeat. At most MaxGaugeDivisions; 0 for a cavity less
// than 0.01 mm high.
std::int64_t MaxGaugeDivisionsOf(const TCavityProfile& profile);

class TGaugeTable {
public:
  // `divisions` is N, 1 to MaxGaugeDivisions. Raises EEmptyCavity for a
  // cavity that holds nothing, and ETableTooFine when its steps would be
  // finer than 0.01 mm (see MaxGaugeDivisionsOf).
  TGaugeTable(const TCavityProfile& profile, int divisions);
  // The same for any curve, at equal steps of the gauge's scale.
  TGaugeTable(const TVolumeCurve& curve, int divisions);

  std::int64_t RowCount() const { return Divisions + 1; }
  bool Done() const { return NextNumber > RowCount(); }
  // Raises EOverflow or EInvalidOp when its volume is out of range.
  TGaugeRow Next();
  // The row Next() returned last, before rounding, as TVolumeStepTable's.
  double LastVolumeMm3() const { return LastVolume; }
  double LastLevelMm() const { return LastLevel; }

private:
  TVolumeCurve Curve;
  int Divisions;
  double TotalMm3;
  std::int64_t NextNumber = 1;
  double LastVolume = 0;
  double LastLevel = 0;
};

// The text of one cell: column 0 the row number, then the columns of
// GaugeHeader, in the general number format. `out` holds
// numbers.Room(TareCellMaxChars) bytes; returns the length written.
std::size_t FormatGaugeCell(const TGaugeRow& row, int column, const TNumberFormat& numbers, char* out);

} // namespace torotare
