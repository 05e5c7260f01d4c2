#pragma once

// What the design's searches are checked against, worked out here apart
// from the model's own formulas: the cavity's volume by Pappus on its cross-
// section, with the corners' spandrels in closed form, and the shell by a
// polygon traced along the offset profile.

#include <cmath>
#include <vector>

namespace torotare::testing {

// A tank as its drawing gives it: mm, and the sliders as fractions.
struct TDrawnTank {
  long double OuterDiameter = 600;
  long double InnerDiameter = 160;
  long double OverallHeight = 202;
  long double Wall = 2.5;
  long double Shape = 0.385;
  long double Fullness = 0.4;
};

// The cross-section of the cavity: walls at R and r, floor 0, roof H, the
// outer corners' horizontal semi-axis ao, the inner ones' ai, all four c high.
struct TSection {
  long double R, r, H, ao, ai, c;
};

inline TSection SectionOf(const TDrawnTank& t) {
  TSection s;
  s.R = t.OuterDiameter / 2 - t.Wall;
  s.r = t.InnerDiameter / 2 + t.Wall;
  s.H = t.OverallHeight - 2 * t.Wall;
  const long double w = s.R - s.r;
  // Below the middle the two arcs meet at R − s·w; above it both shrink.
  s.ao = t.Shape < 0.5L ? t.Shape * w : (1 - t.Shape) * w;
  s.ai = (1 - t.Shape) * w;
  s.c = (1 - t.Fullness) * s.H / 2;
  return s;
}

// 2π∫∫x dA over the section: the annular box, less each corner's spandrel
// (the corner of its bounding box outside the quarter ellipse). A spandrel
// of semi-axes a, c has the area (1 − π/4)·a·c and, from its ellipse's
// centre, the moment a²c/2 − a²c/3 = a²c/6 (the box's less the quadrant's,
// whose centroid is 4a/3π out).
inline long double PappusTotalMm3(const TSection& s) {
  const long double pi = 3.141592653589793238462643383279502884L;
  if (!(s.H > 0) || !(s.R > s.r))
    return 0;
  const long double box = s.H * (s.R * s.R - s.r * s.r) / 2;
  const auto spandrel = [&](long double centre, long double a, long double side) {
    return centre * (1 - pi / 4) * a * s.c + side * a * a * s.c / 6;
  };
  return 2 * pi * (box - 2 * spandrel(s.R - s.ao, s.ao, 1) - 2 * spandrel(s.r + s.ai, s.ai, -1));
}

inline long double PappusTotalMm3(const TDrawnTank& t) { return PappusTotalMm3(SectionOf(t)); }

struct TPolygonFigures {
  long double Moment = 0;  // ∫∫x dA
  long double Surface = 0; // ∮x ds
};

// The section's boundary offset outward by `offset`, as a polygon of
// `perCorner` + 1 points a corner: each corner's point whose normal points
// at θ, moved `offset` along it; the straight walls are the edges between the
// corners. A semi-axis of 0 still places the points right: with D = 0 the
// point is the ellipse's centre, the corner's vertex.
inline TPolygonFigures OffsetPolygon(const TSection& s, long double offset, int perCorner) {
  const long double pi = 3.141592653589793238462643383279502884L;
  struct TCorner {
    long double X0, Z0, A;
    int Quarter; // the normal turns from Quarter·π/2 − π/2 to Quarter·π/2
  } corners[] = {{s.R - s.ao, s.c, s.ao, 0},
                 {s.R - s.ao, s.H - s.c, s.ao, 1},
                 {s.r + s.ai, s.H - s.c, s.ai, 2},
                 {s.r + s.ai, s.c, s.ai, 3}};
  // At a quarter's ends the normal is exactly along an axis: cos(π/2)'s
  // rounding would put a flat corner's end at the wrong end of its segment.
  const long double axisCos[] = {0, 1, 0, -1}, axisSin[] = {-1, 0, 1, 0};
  std::vector<long double> x, z;
  for (const TCorner& k : corners)
    for (int i = 0; i <= perCorner; ++i) {
      const long double theta = (k.Quarter - 1) * pi / 2 + (pi / 2) * i / perCorner;
      const int axis = i == 0 ? k.Quarter : i == perCorner ? (k.Quarter + 1) % 4 : -1;
      const long double cs = axis >= 0 ? axisCos[axis] : cosl(theta);
      const long double sn = axis >= 0 ? axisSin[axis] : sinl(theta);
      const long double d = sqrtl(k.A * k.A * cs * cs + s.c * s.c * sn * sn);
      const long double px = d > 0 ? k.X0 + k.A * k.A * cs / d : k.X0;
      const long double pz = d > 0 ? k.Z0 + s.c * s.c * sn / d : k.Z0;
      x.push_back(px + offset * cs);
      z.push_back(pz + offset * sn);
    }
  TPolygonFigures f;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::size_t j = (i + 1) % x.size();
    const long double cross = x[i] * z[j] - x[j] * z[i];
    f.Moment += (x[i] + x[j]) * cross / 6;
    f.Surface += (x[i] + x[j]) / 2 * hypotl(x[j] - x[i], z[j] - z[i]);
  }
  return f;
}

} // namespace torotare::testing
