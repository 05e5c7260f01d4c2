#pragma once

#include "model/profile.h"

namespace torotare {

// The solid swept about the axis by one elliptic arc, all in mm and mm³.
// a: distance from the axis to the ellipse's centre; b, c: horizontal and
// vertical semi-axes; heights are measured from the centre, negative below it.
// The outer branch lies at radius a + b·√(1 − t²/c²), the inner at a − b·√(…).

// π ∫₀^y (a ± b√(1 − t²/c²))² dt, with y clamped to [−c, c]; signed.
double RevolvedArcVolume(double CentreRadius, double SemiAxisX, double SemiAxisZ, double Z,
                         bool OuterBranch);

// The volume swept between two heights: the value at ZHigh minus that at ZLow.
double RevolvedArcBand(double CentreRadius, double SemiAxisX, double SemiAxisZ, double ZLow,
                       double ZHigh, bool OuterBranch);

// Liquid below `Level` in the lower rounded zone, counting the whole corner
// ellipses once the level passes their centres.
double CornerZoneVolume(const TCavityProfile& profile, double Level);

// Liquid held, in mm³, when the cavity is filled to `Level` mm above its floor.
// Levels below 0 hold nothing; levels above the cavity's height hold it all.
double VolumeAtLevel(const TCavityProfile& profile, double Level);

} // namespace torotare
