#include "model/tilted_tare_table.h"

#include "model/errors.h"
#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/volume.h"

#include <cassert>
#include <string>

namespace torotare {

TTiltedTareTable::TTiltedTareTable(const TCavityProfile& profile, const TTiltSetting& setting, int levelStepMm)
    : Profile(profile), Setting(setting), LevelStepMm(levelStepMm), Rows(TareRowCount(profile.Height, levelStepMm)) {
  CheckTiltSetting(profile, setting);
  if (Rows > MaxTareRows)
    throw ETableTooLong("The tare table would exceed " + std::to_string(MaxTareRows) +
                        " rows: the height is too large");
}

// The level tank's walk over the levels (TTareTable::Next), with the tilted
// volume at each.
TTareRow TTiltedTareTable::Next() {
  assert(!Finished);
  TTareRow row;
  row.Number = NextNumber;
  if (Level > Profile.Height)
    Level = Profile.Height;
  row.LevelMm = Level;

  const double volume = GuardedValue<double>([&] { return TiltedVolumeAtLevel(Profile, Setting, Level); });
  row.Millilitres = MillilitresOf(volume);
  row.Litres = static_cast<double>(row.Millilitres * 0.001L);

  if (Level >= Profile.Height) {
    Finished = true;
  } else {
    ++NextNumber;
    Level = static_cast<double>(static_cast<long double>(Level) + LevelStepMm);
  }
  return row;
}

TOffScale OffScale(const TCavityProfile& profile, const TTiltSetting& setting) {
  CheckTiltSetting(profile, setting);
  TOffScale off;
  off.HeldAtZeroMm3 = GuardedValue<double>([&] { return TiltedVolumeAtLevel(profile, setting, 0); });
  off.AboveFullMm3 = GuardedValue<double>([&] {
    return static_cast<long double>(VolumeAtLevel(profile, profile.Height)) -
           TiltedVolumeAtLevel(profile, setting, profile.Height);
  });
  off.Range = TiltedLevelRange(profile, setting);
  return off;
}

} // namespace torotare
