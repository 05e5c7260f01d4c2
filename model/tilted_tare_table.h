#pragma once

#include "model/profile.h"
#include "model/tare_table.h"
#include "model/tilted_volume.h"

#include <cstdint>

namespace torotare {

// The tare table of a tilted tank: rows at the gauge levels of the level
// tank's table (0, step, 2·step, … and the height: the gauge's own scale), each
// with the litres the tilted tank holds when the gauge reads it. At tilt 0 the
// rows are the level tank's, bit for bit.
class TTiltedTareTable {
public:
  // Raises as CheckTiltSetting, and ETableTooLong as TTareTable.
  TTiltedTareTable(const TCavityProfile& profile, const TTiltSetting& setting, int levelStepMm = DefaultLevelStepMm);

  std::int64_t RowCount() const { return Rows; }
  bool Done() const { return Finished; }

  // Raises EOverflow or EInvalidOp when its volume is out of range.
  TTareRow Next();

private:
  TCavityProfile Profile;
  TTiltSetting Setting;
  int LevelStepMm;
  std::int64_t Rows;
  std::int64_t NextNumber = 1;
  double Level = 0;
  bool Finished = false;
};

// What a tilted tank holds off the gauge's scale: already held when the gauge
// first reads 0, and still missing when it reads the full height. Both are 0
// at tilt 0. The levels between which the tank fills, in Range, may reach past
// either end of the scale.
struct TOffScale {
  double HeldAtZeroMm3 = 0;
  double AboveFullMm3 = 0;
  TLevelRange Range;
};

// Raises as CheckTiltSetting.
TOffScale OffScale(const TCavityProfile& profile, const TTiltSetting& setting);

} // namespace torotare
