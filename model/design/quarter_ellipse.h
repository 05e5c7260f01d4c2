#pragma once

namespace torotare::design {

// Integrals along a quarter of an ellipse with horizontal semi-axis a and
// vertical semi-axis b (both 0 or more), from the end with a vertical
// tangent to the end with a horizontal one, in mm. u is the horizontal
// distance from the ellipse's centre, s the arc length and θ the direction of
// the arc's normal: together with the centre's radius they give a corner's
// moments about the axis, ∫x ds = x₀·L ± a·J and ∫x dθ = x₀·π/2 ± T, the
// sign + for a corner on the far side of its centre from the axis.
struct TQuarterEllipse {
  long double Length = 0;    // L = ∫ds
  long double WidthMoment = 0; // a·J = ∫u ds
  long double WidthTurn = 0;   // T = ∫u dθ
};

// Closed forms: the length from the arithmetic-geometric mean (the
// complete elliptic integral of the second kind), the other two with an
// arcsine or an area sine. A semi-axis of 0 gives the straight segment or the
// point it degenerates to.
TQuarterEllipse QuarterEllipse(long double a, long double b);

} // namespace torotare::design
