#include "model/minimax_points.h"

#include "model/level_for_volume.h"
#include "model/volume.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>

namespace torotare {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// ---- the fit for fixed levels ----------------------------------------------

// One segment's constraints: the levels inside it, as shares t of the
// segment (0 < t ≤ 1, the far end last), kept as 1/t, and the curve's
// volumes there.
struct TSegmentConstraints {
  std::vector<double> InverseShares;
  std::vector<double> Volumes;

  void Add(double a, double b, double z, double volume) {
    InverseShares.push_back((b - a) / (z - a));
    Volumes.push_back(volume);
  }
};

// A piecewise-linear function's value at a point and its slope there.
struct TValueSlope {
  double Value;
  double Slope;
};

// The bounds a segment sets on its far volume when its near one is `near`:
// the line must pass within E of every constraint, (1 − t)·near + t·far ∈
// [V − E, V + E], so far ≥ near + (V − E − near)/t and far ≤ near + (V + E −
// near)/t. Both bounds fall as `near` rises (their slope in it is 1 − 1/t):
// the low one is convex in it (a maximum of lines), the high one concave.
struct TFarBounds {
  TValueSlope Low;
  TValueSlope High;
};

TFarBounds FarBounds(const TSegmentConstraints& segment, double near, double bound) {
  TFarBounds far{{-Infinity, 0}, {Infinity, 0}};
  for (std::size_t k = 0; k < segment.Volumes.size(); ++k) {
    const double w = segment.InverseShares[k], v = segment.Volumes[k];
    const double low = near + (v - bound - near) * w, high = near + (v + bound - near) * w;
    if (low > far.Low.Value)
      far.Low = {low, 1 - w};
    if (high < far.High.Value)
      far.High = {high, 1 - w};
  }
  return far;
}

struct TInterval {
  double Low;
  double High;
};

// The first x from `from` toward `limit` where the convex piecewise-linear
// `excess` is at most `slack`, by Newton's steps, which from outside a convex
// function's sublevel set never overshoot it and end on a piece's root; or
// nothing when it stays above.
template <class TExcess>
std::optional<double> FirstWithin(TExcess excess, double from, double limit, double slack) {
  const double direction = limit >= from ? 1 : -1;
  double x = from;
  for (int step = 0; step < 200; ++step) {
    const TValueSlope f = excess(x);
    if (f.Value <= slack)
      return x;
    if (!(f.Slope * direction < 0))
      return std::nullopt; // rising away from here: it never comes down
    const double next = x - f.Value / f.Slope;
    if ((next - limit) * direction > 0)
      return excess(limit).Value <= slack ? std::optional<double>(limit) : std::nullopt;
    if (next == x)
      return x;
    x = next;
  }
  return x;
}

class TFixedLevelFit {
public:
  TFixedLevelFit(std::vector<TSegmentConstraints> segments, double total)
      : Segments(std::move(segments)), Total(total), Slack(1e-12 * total) {}

  // Whether some volumes keep every constraint within `bound`, the ends at 0
  // and the total; if so, one such choice.
  std::optional<std::vector<double>> Volumes(double bound) const {
    const std::size_t points = Segments.size() + 1;
    std::vector<TInterval> usable(points); // the near volumes a segment can go on from
    TInterval reach{0, 0};
    for (std::size_t i = 0; i + 1 < points; ++i) {
      const TSegmentConstraints& segment = Segments[i];
      auto excess = [&](double near) {
        const TFarBounds far = FarBounds(segment, near, bound);
        return TValueSlope{far.Low.Value - far.High.Value, far.Low.Slope - far.High.Slope};
      };
      const std::optional<double> low = FirstWithin(excess, reach.Low, reach.High, Slack);
      if (!low)
        return std::nullopt;
      const double high = FirstWithin(excess, reach.High, *low, Slack).value_or(*low);
      usable[i] = {*low, high};
      reach = {FarBounds(segment, high, bound).Low.Value, FarBounds(segment, *low, bound).High.Value};
    }
    if (!(Total >= reach.Low - Slack && Total <= reach.High + Slack))
      return std::nullopt;
    // From the top down, each volume in the middle of what its segment up
    // allows, given the volume chosen above it.
    std::vector<double> volumes(points);
    volumes.back() = Total;
    for (std::size_t i = points - 1; i-- > 1;) {
      const TSegmentConstraints& segment = Segments[i];
      const double far = volumes[i + 1];
      const TInterval from = usable[i];
      auto aboveLow = [&](double near) {
        const TValueSlope low = FarBounds(segment, near, bound).Low;
        return TValueSlope{low.Value - far, low.Slope};
      };
      auto belowHigh = [&](double near) {
        const TValueSlope high = FarBounds(segment, near, bound).High;
        return TValueSlope{far - high.Value, -high.Slope};
      };
      const double lowest = FirstWithin(aboveLow, from.Low, from.High, Slack).value_or(from.High);
      const double highest = FirstWithin(belowHigh, from.High, from.Low, Slack).value_or(from.Low);
      volumes[i] = (lowest + highest) / 2;
    }
    volumes.front() = 0;
    return volumes;
  }

  std::vector<TSegmentConstraints> Segments;

private:
  double Total;
  double Slack;
};

} // namespace

TSampledCurve SampleCurve(const TCavityProfile& profile, int steps) {
  TSampledCurve curve;
  curve.LevelsMm.resize(steps + 1);
  curve.VolumesMm3.resize(steps + 1);
  const long double height = profile.Height;
  for (int k = 0; k <= steps; ++k) {
    curve.LevelsMm[k] = k == steps ? profile.Height : static_cast<double>(height * k / steps);
    curve.VolumesMm3[k] = VolumeAtLevel(profile, curve.LevelsMm[k]);
  }
  return curve;
}

std::vector<double> MinimaxVolumes(const TCavityProfile& profile, const TSampledCurve& curve,
                                   std::span<const double> levelsMm, double total) {
  assert(levelsMm.size() >= 2);
  const TSectionShape shape = ShapeOf(profile);
  std::vector<TSegmentConstraints> segments(levelsMm.size() - 1);
  std::size_t k = 0;
  for (std::size_t i = 0; i + 1 < levelsMm.size(); ++i) {
    const double a = levelsMm[i], b = levelsMm[i + 1];
    while (k < curve.LevelsMm.size() && curve.LevelsMm[k] <= a)
      ++k;
    for (; k < curve.LevelsMm.size() && curve.LevelsMm[k] < b; ++k)
      segments[i].Add(a, b, curve.LevelsMm[k], curve.VolumesMm3[k]);
    segments[i].Add(a, b, b, VolumeAtLevel(profile, b));
  }
  TFixedLevelFit fit(std::move(segments), total);

  // Volumes on the curve keep every constraint within their own exact error.
  std::vector<TLevelVolume> points;
  for (double z : levelsMm)
    points.push_back({z, VolumeAtLevel(profile, z)});
  points.back().VolumeMm3 = total;
  std::vector<double> best;
  for (const TLevelVolume& p : points)
    best.push_back(p.VolumeMm3);
  double bestError = InterpolationError(profile, points).Mm3;

  double low = 0;
  for (int round = 0; round < 6; ++round) {
    double high = bestError;
    std::optional<std::vector<double>> found = fit.Volumes(high);
    if (!found)
      break;
    for (int i = 0; i < 100 && high - low > 1e-7 * high; ++i) {
      const double middle = low + (high - low) / 2;
      if (std::optional<std::vector<double>> volumes = fit.Volumes(middle)) {
        high = middle;
        found = std::move(volumes);
      } else {
        low = middle;
      }
    }
    // The exact error of what the samples allowed: its worst level in each
    // segment beyond the bound joins that segment's constraints.
    bool added = false;
    double exact = 0;
    for (std::size_t i = 0; i + 1 < levelsMm.size(); ++i) {
      const TInterpolationError error =
          SegmentError(profile, shape, levelsMm[i], (*found)[i], levelsMm[i + 1], (*found)[i + 1]);
      exact = std::max(exact, error.Mm3);
      if (error.Mm3 > high * (1 + 1e-9) && error.LevelMm > levelsMm[i] && error.LevelMm < levelsMm[i + 1]) {
        fit.Segments[i].Add(levelsMm[i], levelsMm[i + 1], error.LevelMm, VolumeAtLevel(profile, error.LevelMm));
        added = true;
      }
    }
    if (exact < bestError) {
      bestError = exact;
      best = *found;
    }
    if (!added)
      break;
  }
  return best;
}

namespace {

// ---- levels and volumes together --------------------------------------------

struct TKnot {
  int Index = 0; // a sample of the curve
  double Volume = 0;
};

// The samples of a curve, possibly turned upside down (levels from the top,
// volumes from the total), so that one greedy run serves both ends.
struct TSamples {
  std::vector<double> Z;
  std::vector<double> V;
  double Total = 0;
  int Last() const { return static_cast<int>(Z.size()) - 1; }
};

TSamples Reflected(const TSamples& s) {
  TSamples r;
  const int last = s.Last();
  const double height = s.Z[last];
  for (int k = 0; k <= last; ++k) {
    r.Z.push_back(height - s.Z[last - k]);
    r.V.push_back(s.Total - s.V[last - k]);
  }
  r.Z.back() = height;
  r.V.back() = s.Total;
  r.Total = s.Total;
  return r;
}

// The run from (0, 0) up: each next point E below the curve and as far as a
// line from the point before can reach within the tube. Stops after
// `maxKnots` points, when the end itself can be reached, or when the line
// cannot advance.
std::vector<TKnot> GreedyRun(const TSamples& s, double bound, std::size_t maxKnots) {
  std::vector<TKnot> knots;
  const int last = s.Last();
  int i = 0;
  double vi = 0;
  while (knots.size() < maxKnots) {
    double steepest = -Infinity, flattest = Infinity; // the slopes the tube allows so far
    int farthest = -1;
    for (int j = i + 1; j <= last; ++j) {
      const double dz = s.Z[j] - s.Z[i];
      const double low = (s.V[j] - bound - vi) / dz, high = (s.V[j] + bound - vi) / dz;
      steepest = std::max(steepest, low);
      flattest = std::min(flattest, high);
      if (steepest > flattest)
        break;
      if (j == last) {
        const double toEnd = (s.Total - vi) / dz;
        if (toEnd >= steepest && toEnd <= flattest)
          return knots; // the end is in sight: no more points needed
      } else if (low >= steepest) {
        farthest = j;
      }
    }
    if (farthest < 0)
      break;
    i = farthest;
    vi = s.V[i] - bound;
    knots.push_back({i, vi});
  }
  return knots;
}

bool LineFits(const TSamples& s, TKnot from, TKnot to, double bound) {
  const double dz = s.Z[to.Index] - s.Z[from.Index];
  for (int k = from.Index + 1; k < to.Index; ++k) {
    const double line = from.Volume + (to.Volume - from.Volume) * ((s.Z[k] - s.Z[from.Index]) / dz);
    if (std::fabs(s.V[k] - line) > bound)
      return false;
  }
  return true;
}

// A point between `from` and `to` whose two lines both fit in the tube, the
// one with the most room for its volume.
std::optional<TKnot> JoiningKnot(const TSamples& s, TKnot from, TKnot to, double bound) {
  const int a = from.Index, b = to.Index;
  if (b - a < 2)
    return std::nullopt;
  // The volumes a point at m may take for the line from m to `to` to fit:
  // the slopes back from `to` over the samples m … b − 1.
  std::vector<TInterval> back(b - a);
  double low = -Infinity, high = Infinity;
  for (int m = b - 1; m > a; --m) {
    const double dz = s.Z[b] - s.Z[m];
    low = std::max(low, (to.Volume - s.V[m] - bound) / dz);
    high = std::min(high, (to.Volume - s.V[m] + bound) / dz);
    back[m - a] = low <= high ? TInterval{to.Volume - high * dz, to.Volume - low * dz} : TInterval{Infinity, -Infinity};
  }
  std::optional<TKnot> best;
  double room = -Infinity;
  double steepest = -Infinity, flattest = Infinity;
  for (int m = a + 1; m < b; ++m) {
    const double dz = s.Z[m] - s.Z[a];
    steepest = std::max(steepest, (s.V[m] - bound - from.Volume) / dz);
    flattest = std::min(flattest, (s.V[m] + bound - from.Volume) / dz);
    if (steepest > flattest)
      break;
    const double lowest = std::max(from.Volume + steepest * dz, back[m - a].Low);
    const double highest = std::min(from.Volume + flattest * dz, back[m - a].High);
    if (highest - lowest > room) {
      room = highest - lowest;
      best = TKnot{m, (lowest + highest) / 2};
    }
  }
  if (!best || room < 0)
    return std::nullopt;
  return best;
}

// The interior points of a placement that keeps every sample within `bound`
// with at most `count` points in all, or nothing.
std::optional<std::vector<TKnot>> Placement(const TSamples& up, const TSamples& down, double bound, int count) {
  const std::size_t inner = static_cast<std::size_t>(count - 2);
  const std::vector<TKnot> rising = GreedyRun(up, bound, inner);
  const int last = up.Last();
  std::vector<TKnot> falling;
  for (const TKnot& knot : GreedyRun(down, bound, inner))
    falling.push_back({last - knot.Index, up.Total - knot.Volume});
  const TKnot start{0, 0}, end{last, up.Total};
  for (std::size_t k = 0; k <= rising.size(); ++k) {
    const TKnot from = k == 0 ? start : rising[k - 1];
    for (int free = 0; free <= 1; ++free) {
      if (k + free > inner)
        continue;
      std::size_t j = std::min(inner - k - free, falling.size());
      auto at = [&](std::size_t n) { return n == 0 ? end : falling[n - 1]; };
      while (j > 0 && at(j).Index <= from.Index + free)
        --j;
      const TKnot to = at(j);
      if (to.Index <= from.Index + free)
        continue;
      std::optional<TKnot> middle;
      if (free ? (middle = JoiningKnot(up, from, to, bound)).has_value() : LineFits(up, from, to, bound)) {
        std::vector<TKnot> knots(rising.begin(), rising.begin() + static_cast<std::ptrdiff_t>(k));
        if (middle)
          knots.push_back(*middle);
        for (std::size_t n = j; n > 0; --n)
          knots.push_back(falling[n - 1]);
        return knots;
      }
    }
  }
  return std::nullopt;
}

} // namespace

std::vector<TLevelVolume> MinimaxPoints(const TCavityProfile& profile, const TSampledCurve& curve, int count) {
  assert(count >= 2 && curve.LevelsMm.size() >= static_cast<std::size_t>(count));
  TSamples up{curve.LevelsMm, curve.VolumesMm3, curve.VolumesMm3.back()};
  const TSamples down = Reflected(up);
  const int last = up.Last();

  // The straight line from empty to full fits within its own largest gap.
  double high = 0;
  for (int k = 0; k <= last; ++k)
    high = std::max(high, std::fabs(up.V[k] - up.Total * (up.Z[k] / up.Z[last])));
  high = high * (1 + 1e-12) + 1e-12 * up.Total;
  std::vector<TKnot> knots;
  if (count > 2) {
    // The straight line fits its own gap; should rounding say otherwise, the
    // points are split along it below.
    if (std::optional<std::vector<TKnot>> found = Placement(up, down, high, count))
      knots = std::move(*found);
    double low = 0;
    for (int i = 0; i < 100 && high - low > 1e-10 * high; ++i) {
      const double middle = low + (high - low) / 2;
      if (std::optional<std::vector<TKnot>> found = Placement(up, down, middle, count)) {
        high = middle;
        knots = std::move(*found);
      } else {
        low = middle;
      }
    }
  }

  // Fewer points may have sufficed: the longest stretches take the rest,
  // each split on its own line, which changes nothing.
  std::vector<int> indices{0};
  for (const TKnot& knot : knots)
    indices.push_back(knot.Index);
  indices.push_back(last);
  while (static_cast<int>(indices.size()) < count) {
    std::size_t widest = 0;
    for (std::size_t i = 1; i + 1 < indices.size(); ++i)
      if (indices[i + 1] - indices[i] > indices[widest + 1] - indices[widest])
        widest = i;
    assert(indices[widest + 1] - indices[widest] >= 2);
    indices.insert(indices.begin() + static_cast<std::ptrdiff_t>(widest) + 1,
                   indices[widest] + (indices[widest + 1] - indices[widest]) / 2);
  }
  std::vector<double> levels;
  for (int index : indices)
    levels.push_back(up.Z[index]);
  const std::vector<double> volumes = MinimaxVolumes(profile, curve, levels, up.Total);
  std::vector<TLevelVolume> points;
  for (std::size_t i = 0; i < levels.size(); ++i)
    points.push_back({levels[i], volumes[i]});
  return points;
}

} // namespace torotare
