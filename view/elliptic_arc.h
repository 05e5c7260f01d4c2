#pragma once

#include <vector>

namespace torotare::view {

struct TPoint {
  double X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

// An ellipse with its axes along x and y, in a canvas's coordinates (y
// downward): x = Cx + A cos t, y = Cy − B sin t, so the parameter t grows
// counterclockwise as seen on screen. A or B may be 0: the ellipse has
// flattened into a segment, which it runs along twice, once on each side.
struct TEllipse {
  double Cx = 0, Cy = 0, A = 0, B = 0;

  TPoint At(double t) const;
  bool IsFlat() const { return (A == 0) != (B == 0); }
};

// The part of an ellipse an arc covers: from the parameter Start, Sweep
// radians counterclockwise, 0 < Sweep ≤ 2π.
struct TArcSpan {
  double Start = 0, Sweep = 0;
};

// The arc of TCanvas::Arc on this ellipse: from where the ray from the centre
// through (x3, y3) meets it, counterclockwise to where the ray through
// (x4, y4) meets it; the same ray twice gives the whole ellipse.
//
// Both canvases take their arcs from here, so that a corner of no height or
// no width is drawn alike everywhere. A ray along a flat ellipse lies on it:
// a point on the segment is taken as itself, a point beyond it as the end it
// lies beyond. The segment passes each of its inner points twice, one
// parameter on each side, and the arc takes the pair of sides that makes it
// shortest: the quarter of a corner of no height from the ray through its
// centre to its end is the half of the segment between them, as the quarter of
// an ever flatter ellipse becomes, not the whole segment and half of it back.
TArcSpan SpanBetweenRays(const TEllipse& ellipse, double x3, double y3, double x4, double y4);

// The arc cut where a flat ellipse turns back on itself, at the ends of its
// segment, so that each piece runs one way along it: a trace that came back
// over its own pixels would take them for a wobble and drop them. Any other
// ellipse's arc is one piece.
std::vector<TArcSpan> PiecesOneWay(const TEllipse& ellipse, const TArcSpan& span);

} // namespace torotare::view
