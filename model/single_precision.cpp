#include "model/single_precision.h"

#include "model/float_guard.h"
#include "model/units.h"

#include <algorithm>
#include <cmath>

namespace torotare {

namespace {

// A unit in the last place of the float nearest |v|.
double FloatUlp(double v) {
  const float f = static_cast<float>(std::fabs(v));
  if (!(f > 0))
    return 0;
  return static_cast<double>(std::nextafter(f, INFINITY) - f);
}

struct TFloatSegment {
  double X0, X1;       // the segment's levels, in the length unit, as printed
  double Y0, Y1;       // its volumes, in the volume unit, as printed
  double Slope, Offset; // as the configuration step computes them
  float SlopeF, OffsetF;

  // The firmware's line, in exact arithmetic.
  long double At(long double x) const { return x * static_cast<long double>(SlopeF) + OffsetF; }

  // The rounding of the firmware's arithmetic near x: the value itself, the
  // product and the sum, each to half a float unit.
  double Arithmetic(double x) const {
    const double product = x * SlopeF;
    return (std::fabs(SlopeF) * FloatUlp(x) + FloatUlp(product) + FloatUlp(static_cast<double>(At(x)))) / 2;
  }
};

std::vector<TFloatSegment> FloatSegments(const TSenderTable& table) {
  std::vector<TFloatSegment> segments;
  for (std::size_t i = 0; i + 1 < table.Points.size(); ++i) {
    TFloatSegment s;
    s.X0 = table.Points[i].Level;
    s.X1 = table.Points[i + 1].Level;
    s.Y0 = table.Points[i].Volume;
    s.Y1 = table.Points[i + 1].Volume;
    s.Slope = (s.Y1 - s.Y0) / (s.X1 - s.X0);
    s.Offset = s.Y0 - s.Slope * s.X0;
    s.SlopeF = static_cast<float>(s.Slope);
    s.OffsetF = static_cast<float>(s.Offset);
    segments.push_back(s);
  }
  return segments;
}

// A value between a segment's end and that end as a float falls into the
// neighbouring segment: the two lines differ there by at most the slopes'
// difference times half a float unit of the end.
double EndSlip(const std::vector<TFloatSegment>& segments, std::size_t i) {
  double slip = 0;
  if (i + 1 < segments.size())
    slip = std::max(slip, std::fabs(segments[i + 1].SlopeF - segments[i].SlopeF) * FloatUlp(segments[i].X1) / 2);
  if (i > 0)
    slip = std::max(slip, std::fabs(segments[i].SlopeF - segments[i - 1].SlopeF) * FloatUlp(segments[i].X0) / 2);
  return slip;
}

double Rounding(const std::vector<TFloatSegment>& segments, std::size_t i) {
  const TFloatSegment& s = segments[i];
  return std::max(s.Arithmetic(s.X0), s.Arithmetic(s.X1)) + EndSlip(segments, i);
}

} // namespace

double SinglePrecisionCostMm3(const TSenderTable& table) {
  const std::vector<TFloatSegment> segments = FloatSegments(table);
  const long double mm3 = VolumeToMm3(1, table.Units.Volume);
  double worst = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const TFloatSegment& s = segments[i];
    // The line through the printed points and the firmware's differ by a
    // linear function: most at an end.
    const long double apart =
        std::max(std::fabs(s.At(s.X0) - s.Y0), std::fabs(s.At(s.X1) - s.Y1)) + Rounding(segments, i);
    worst = std::max(worst, static_cast<double>(apart * mm3));
  }
  return worst;
}

TInterpolationError SinglePrecisionError(const TCavityProfile& profile, const TSenderTable& table) {
  const std::vector<TFloatSegment> segments = FloatSegments(table);
  const TUnits units = table.Units;
  const TSectionShape shape = ShapeOf(profile);
  const long double mm3 = VolumeToMm3(1, units.Volume);
  const TFloatGuard guard;
  TInterpolationError worst;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const TFloatSegment& s = segments[i];
    const bool last = i + 1 == segments.size();
    // The last line carries on to the cavity's height, should the shown
    // height fall short of it.
    const double a = table.Points[i].LevelMm;
    const double b = last ? std::max(table.Points[i + 1].LevelMm, profile.Height) : table.Points[i + 1].LevelMm;
    const long double xb = last ? MmToLength(b, units.Length) : s.X1;
    TInterpolationError error = SegmentError(profile, shape, a, static_cast<double>(s.At(s.X0) * mm3), b,
                                             static_cast<double>(s.At(xb) * mm3));
    error.Mm3 += static_cast<double>(Rounding(segments, i) * mm3);
    if (error.Mm3 > worst.Mm3)
      worst = error;
  }
  worst.Mm3 = Materialized(worst.Mm3);
  guard.Check();
  return worst;
}

} // namespace torotare
