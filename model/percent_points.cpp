#include "model/percent_points.h"

#include "model/float_guard.h"
#include "model/level_for_volume.h"
#include "model/sender_points.h"
#include "model/volume.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

namespace torotare {

namespace {

constexpr double Unreachable = std::numeric_limits<double>::infinity();

struct TNode {
  TPercentPoint Point;
  TLevelVolume Mm;
};

class TPercentGrid {
public:
  TPercentGrid(const TCavityProfile& profile, double total) : Profile(profile), Shape(ShapeOf(profile)), Total(total) {
    for (int k = 0; k <= 100; ++k) {
      Levels[k] = PercentPointMm(profile, total, {k, 0}).LevelMm;
      Volumes[k] = VolumeAtLevel(profile, Levels[k]);
    }
  }

  TNode Node(int level, int volume) const { return {{level, volume}, PercentPointMm(Profile, Total, {level, volume})}; }

  // The nodes of the interior within `band` of the curve, by rising level.
  std::vector<TNode> Interior(double band, bool freeVolumes) const {
    std::vector<TNode> nodes;
    for (int k = 1; k <= 99; ++k) {
      const double share = 100 * Volumes[k] / Total;
      int from, to;
      if (freeVolumes) {
        from = static_cast<int>(std::ceil(100 * (Volumes[k] - band) / Total));
        to = static_cast<int>(std::floor(100 * (Volumes[k] + band) / Total));
      } else {
        from = to = static_cast<int>(std::lround(share));
      }
      for (int m = std::max(from, 1); m <= std::min(to, 99); ++m) {
        const TNode node = Node(k, m);
        if (std::fabs(node.Mm.VolumeMm3 - Volumes[k]) <= band)
          nodes.push_back(node);
      }
    }
    return nodes;
  }

  // A bound below the segment's error from the whole-percent levels between
  // its ends, where the curve's volumes are at hand.
  double ErrorBelow(const TNode& a, const TNode& b) const {
    double worst = 0;
    const double slope = (b.Mm.VolumeMm3 - a.Mm.VolumeMm3) / (b.Mm.LevelMm - a.Mm.LevelMm);
    for (int q = a.Point.Level + 1; q < b.Point.Level; ++q)
      worst = std::max(worst, std::fabs(Volumes[q] - (a.Mm.VolumeMm3 + slope * (Levels[q] - a.Mm.LevelMm))));
    return worst;
  }

  double Error(const TNode& a, const TNode& b) const {
    return SegmentError(Profile, Shape, a.Mm.LevelMm, a.Mm.VolumeMm3, b.Mm.LevelMm, b.Mm.VolumeMm3).Mm3;
  }

private:
  const TCavityProfile& Profile;
  TSectionShape Shape;
  double Total;
  std::array<double, 101> Levels{};
  std::array<double, 101> Volumes{};
};

// The least worst error of `count` − 1 segments from 0:0 to 100:100 through
// `nodes`, and the path; an empty path when there is none.
std::vector<TNode> BestPath(const TPercentGrid& grid, const std::vector<TNode>& interior, int count) {
  std::vector<TNode> nodes;
  nodes.push_back(grid.Node(0, 0));
  nodes.insert(nodes.end(), interior.begin(), interior.end());
  nodes.push_back(grid.Node(100, 100));
  const std::size_t n = nodes.size(), end = n - 1;
  const int segments = count - 1;

  std::unordered_map<std::size_t, double> errors;
  auto error = [&](std::size_t i, std::size_t j) {
    const auto [at, added] = errors.try_emplace(i * n + j, 0.0);
    if (added)
      at->second = grid.Error(nodes[i], nodes[j]);
    return at->second;
  };

  std::vector<double> worst(n, Unreachable), next(n);
  std::vector<std::size_t> from(static_cast<std::size_t>(segments) * n, n);
  worst[0] = 0;
  for (int s = 1; s <= segments; ++s) {
    std::fill(next.begin(), next.end(), Unreachable);
    const bool last = s == segments;
    for (std::size_t j = last ? end : 1; j < (last ? n : end); ++j) {
      const TPercentPoint p = nodes[j].Point;
      // s points before it, each a percentage higher than the one before.
      if (!last && (p.Level < s || p.Volume < s || 100 - p.Level < segments - s || 100 - p.Volume < segments - s))
        continue;
      double best = Unreachable;
      std::size_t bestFrom = n;
      for (std::size_t i = 0; i < j; ++i) {
        const TPercentPoint q = nodes[i].Point;
        if (!(worst[i] < best) || q.Level >= p.Level || q.Volume >= p.Volume)
          continue;
        if (std::max(worst[i], grid.ErrorBelow(nodes[i], nodes[j])) >= best)
          continue;
        const double through = std::max(worst[i], error(i, j));
        if (through < best) {
          best = through;
          bestFrom = i;
        }
      }
      next[j] = best;
      from[static_cast<std::size_t>(s - 1) * n + j] = bestFrom;
    }
    worst.swap(next);
  }
  if (worst[end] == Unreachable)
    return {};
  std::vector<TNode> path(static_cast<std::size_t>(count));
  std::size_t j = end;
  for (int s = segments; s >= 1; --s) {
    path[static_cast<std::size_t>(s)] = nodes[j];
    j = from[static_cast<std::size_t>(s - 1) * n + j];
  }
  path[0] = nodes[j];
  return path;
}

} // namespace

TLevelVolume PercentPointMm(const TCavityProfile& profile, double totalMm3, TPercentPoint point) {
  const long double height = profile.Height, total = totalMm3;
  return {point.Level == 100 ? profile.Height : static_cast<double>(height * point.Level / 100),
          point.Volume == 100 ? totalMm3 : static_cast<double>(total * point.Volume / 100)};
}

TPercentChoice BestPercentPoints(const TCavityProfile& profile, int count, bool freeVolumes, double lowerBoundMm3) {
  const double total = CavityTotal(profile);
  if (count < 2 || count > 101)
    throw EPointCount("Whole percentages hold from 2 to 101 points, not " + std::to_string(count));
  const TFloatGuard guard;
  const TPercentGrid grid(profile, total);
  // The grid's step in volume is a hundredth of the total: the optimum lies
  // within a few tenths of a step of the error points free of the grid reach.
  double band = std::max(lowerBoundMm3, 0.0) * 1.25 + 0.003 * total;
  std::vector<TNode> path;
  for (int round = 0;; ++round) {
    path = BestPath(grid, grid.Interior(band, freeVolumes), count);
    double worst = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
      worst = std::max(worst, grid.Error(path[i], path[i + 1]));
    // A path found within the band is the optimum: any better one lies in it.
    if (!path.empty() && worst <= band)
      break;
    // The band widens to the error found, within which the next path lies,
    // or doubles up to the total: a few dozen rounds at most, unless the
    // numbers are not numbers.
    if (band >= total || round > 64 || !std::isfinite(worst)) {
      if (path.empty())
        throw EPointCount("Whole percentages of the height and of the volume, both rising, cannot hold " +
                          std::to_string(count) + " points on this tank; choose fewer points");
      break;
    }
    band = path.empty() ? 2 * band : worst;
  }
  TPercentChoice choice;
  std::vector<TLevelVolume> points;
  for (const TNode& node : path) {
    choice.Points.push_back(node.Point);
    points.push_back(node.Mm);
  }
  choice.Error = InterpolationError(profile, points);
  guard.Check();
  return choice;
}

} // namespace torotare
