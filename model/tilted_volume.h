#pragma once

#include "model/profile.h"

namespace torotare {

// A tank as mounted: tilted, and gauged at one place. Tank coordinates: the
// axis of revolution is vertical when the tank stands level, the cavity's
// floor is z = 0, a point is (ρ, φ, z) with ρ its distance from the axis and φ
// its azimuth. The gauge stands at radius ρ_g, azimuth 0, and reads the level
// h: the height above z = 0, along the axis, at which the liquid's surface
// crosses the gauge's vertical. A tilt θ with the low side at azimuth t keeps
// the surface horizontal; in tank coordinates it is the plane
//   z = h + tan θ · (ρ·cos(φ − t) − ρ_g·cos t),
// through h at the gauge and higher in the tank toward the low side.
// model/TILT.md states the geometry for the user and derives the volume.

inline constexpr double MaxTiltDeg = 30;

struct TTiltSetting {
  double TiltDeg = 0;       // 0 to MaxTiltDeg
  double TowardDeg = 0;     // azimuth of the low side from the gauge: 0 the gauge is low, 180 high
  double GaugeRadiusMm = 0; // from the axis, InnerRadius to OuterRadius

  bool operator==(const TTiltSetting&) const = default;
};

// The middle of the ring's width, where the gauge stands unless told.
double MidWidthRadius(const TCavityProfile& profile);

// The level tank gauged at the middle of its width.
TTiltSetting LevelSetting(const TCavityProfile& profile);

// Raises ESettingOutOfRange for a tilt outside 0 … MaxTiltDeg, a direction
// outside −360 … 360 degrees or a gauge outside the ring, and EEmptyCavity for
// a cavity that holds nothing.
void CheckTiltSetting(const TCavityProfile& profile, const TTiltSetting& setting);

// The gauge levels between which the tilted tank goes from empty to full: the
// liquid first wets the floor (at its lowest point, on the low side) when the
// gauge reads EmptyMm, and last fills the roof (its highest point, on the high
// side) at FullMm. At tilt 0 they are 0 and the height; at a tilt EmptyMm may
// lie below 0 and FullMm above the height, since the gauge's vertical need not
// pass through either point.
struct TLevelRange {
  double EmptyMm = 0;
  double FullMm = 0;
};
TLevelRange TiltedLevelRange(const TCavityProfile& profile, const TTiltSetting& setting);

// Liquid held, in mm³, when the gauge reads `levelMm` on the tilted tank; any
// level: 0 up to EmptyMm, the level tank's total (bit for bit) from FullMm.
// At tilt 0 it is VolumeAtLevel itself. Within 1 mm³ of the exact integral for
// tilts up to MaxTiltDeg. Expects a setting that CheckTiltSetting accepts.
double TiltedVolumeAtLevel(const TCavityProfile& profile, const TTiltSetting& setting, double levelMm);

// The volume with its rate of change, in mm³ per mm of the gauge's level: the
// area of the liquid's surface inside the cavity as seen along the tank's
// axis (at tilt 0 the section's area, SectionArea). Below about 1e-10 degrees
// the surface leans across less than the heights resolve and the rate may
// miss the corners' share; the volume does not.
struct TTiltedVolume {
  double VolumeMm3 = 0;
  double RateMm2 = 0;
};
TTiltedVolume TiltedVolumeAndRate(const TCavityProfile& profile, const TTiltSetting& setting, double levelMm);

// The gauge level, in TiltedLevelRange, at which the tilted tank holds
// `volumeMm3`: within 1e-6 mm of the exact root. At tilt 0 it is
// LevelForVolume itself. Raises as LevelForVolume: EEmptyCavity, and
// EVolumeOutOfRange for a negative volume, one beyond the total or a NaN.
double TiltedLevelForVolume(const TCavityProfile& profile, const TTiltSetting& setting, double volumeMm3);

// The same search on another volume function with TiltedVolumeAndRate's
// meaning, so that a caller can count the evaluations a lookup costs.
using TTiltedVolumeFunction = TTiltedVolume (*)(const TCavityProfile& profile, const TTiltSetting& setting,
                                                double levelMm, void* context);
double SearchTiltedLevelForVolume(const TCavityProfile& profile, const TTiltSetting& setting, double volumeMm3,
                                  TTiltedVolumeFunction volumeAt, void* context);

} // namespace torotare
