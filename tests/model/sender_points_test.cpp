#include "model/level_for_volume.h"
#include "model/sender_points.h"
#include "model/volume.h"
#include "model/volume_tables.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace torotare {
namespace {

using testing::ProfileWith;

std::vector<double> GridVolumes(const TCavityProfile& profile, int steps) {
  std::vector<double> volumes;
  for (int k = 0; k <= steps; ++k)
    volumes.push_back(VolumeAtLevel(profile, k == steps ? profile.Height : profile.Height * k / steps));
  return volumes;
}

// The worst chord error of a choice of grid indices, by looking at every grid
// level in between.
double BruteGridError(const std::vector<double>& v, const std::vector<int>& indices) {
  double worst = 0;
  for (std::size_t s = 0; s + 1 < indices.size(); ++s) {
    const int i = indices[s], j = indices[s + 1];
    for (int k = i + 1; k < j; ++k)
      worst = std::max(worst, std::fabs(v[k] - (v[i] + (v[j] - v[i]) * (k - i) / (j - i))));
  }
  return worst;
}

// Every choice of `count` grid indices from 0 to the last: the least worst error.
double BruteBest(const std::vector<double>& v, int count) {
  const int last = static_cast<int>(v.size()) - 1;
  std::vector<int> indices(count);
  indices.front() = 0;
  indices.back() = last;
  double best = INFINITY;
  std::function<void(int, int)> choose = [&](int slot, int from) {
    if (slot == count - 1) {
      best = std::min(best, BruteGridError(v, indices));
      return;
    }
    for (int i = from; i <= last - (count - 1 - slot); ++i) {
      indices[slot] = i;
      choose(slot + 1, i + 1);
    }
  };
  choose(1, 1);
  return best;
}

// No choice of points on the grid does better than the one found, and the
// one found has the error it reports: every choice tried, on cavities whose
// volume curve bends both ways (the default, round, flat-floored, one arc).
TEST(SenderPoints, GridOptimumBeatsEveryChoice) {
  for (const TCavityProfile& profile :
       {ProfileWith(77, 80), ProfileWith(0, 0), ProfileWith(150, 80), ProfileWith(0, 30), ProfileWith(100, 160)}) {
    const std::vector<double> v = GridVolumes(profile, 40);
    for (int count = 2; count <= 5; ++count) {
      SCOPED_TRACE(count);
      const TGridChoice choice = BestGridPoints(v, count);
      ASSERT_EQ(static_cast<int>(choice.Indices.size()), count);
      EXPECT_EQ(choice.Indices.front(), 0);
      EXPECT_EQ(choice.Indices.back(), 40);
      EXPECT_TRUE(std::is_sorted(choice.Indices.begin(), choice.Indices.end()));
      EXPECT_EQ(std::adjacent_find(choice.Indices.begin(), choice.Indices.end()), choice.Indices.end());
      const double tolerance = 1e-9 * v.back();
      EXPECT_NEAR(BruteGridError(v, choice.Indices), choice.WorstError, tolerance);
      EXPECT_NEAR(choice.WorstError, BruteBest(v, count), tolerance);
    }
  }
}

// The largest gap between the exact volume and the lines through the shown
// points, found by sampling every segment at 5,000 levels and then closing
// in on the largest sample by golden sections.
double MeasuredError(const TCavityProfile& profile, const TSenderTable& table) {
  std::vector<std::pair<double, double>> points; // mm, mm³, converted by hand
  const double mmPerUnit = table.Units.Length == TLengthUnit::Inch ? 25.4 : 1;
  const double mm3PerUnit = table.Units.Volume == TVolumeUnit::UsGallon ? 3785411.784 : 1e6;
  for (const TSenderPoint& p : table.Points)
    points.push_back({p.Level * mmPerUnit, p.Volume * mm3PerUnit});
  if (points.back().first < profile.Height)
    points.push_back({profile.Height, points.back().second});
  double worst = 0;
  for (std::size_t s = 0; s + 1 < points.size(); ++s) {
    const auto [a, va] = points[s];
    const auto [b, vb] = points[s + 1];
    auto gap = [&](double z) { return std::fabs(VolumeAtLevel(profile, z) - (va + (vb - va) * (z - a) / (b - a))); };
    constexpr int Samples = 5000;
    int best = 0;
    for (int k = 0; k <= Samples; ++k)
      if (gap(a + (b - a) * k / Samples) > gap(a + (b - a) * best / Samples))
        best = k;
    double low = a + (b - a) * std::max(best - 1, 0) / Samples, high = a + (b - a) * std::min(best + 1, Samples) / Samples;
    for (int i = 0; i < 60; ++i) {
      const double m1 = low + (high - low) * 0.382, m2 = low + (high - low) * 0.618;
      (gap(m1) < gap(m2) ? low : high) = gap(m1) < gap(m2) ? m1 : m2;
    }
    worst = std::max({worst, gap(low), gap(a + (b - a) * best / Samples)});
  }
  return worst;
}

TEST(SenderPoints, ReportedErrorIsTheShownPointsError) {
  const TCavityProfile profile = ProfileWith(77, 80);
  for (TUnits units : {TUnits{}, TUnits{TLengthUnit::Inch, TVolumeUnit::UsGallon}}) {
    for (int count : {2, 3, 9, 32}) {
      SCOPED_TRACE(count);
      for (const TSenderTable& table : {OptimalSenderTable(profile, count, units), EqualHeightSenderTable(profile, count, units)}) {
        EXPECT_NEAR(table.WorstErrorMm3, MeasuredError(profile, table), 1e-3);
        EXPECT_EQ(table.WorstErrorThousandths, VolumeThousandthsOf(table.WorstErrorMm3, units.Volume));
      }
    }
  }
}

// The default tank: nine points at equal heights are the gauge table's levels
// (--gauge 8), and stray by 0.488 l; nine chosen points by 0.093 l. (The
// gauge table shows the volume at the exact level, the sender table the one
// at the shown level, which is where a device puts it: within what 0.005 mm
// of level and a millilitre's rounding hold.)
TEST(SenderPoints, DefaultTankNinePoints) {
  const TCavityProfile profile = ProfileWith(77, 80);
  const TSenderTable equal = EqualHeightSenderTable(profile, 9);
  TGaugeTable gauge(profile, 8);
  for (const TSenderPoint& point : equal.Points) {
    const TGaugeRow row = gauge.Next();
    EXPECT_EQ(point.Level, row.LevelMm);
    EXPECT_NEAR(point.Volume, row.Litres, 0.0025);
    EXPECT_EQ(point.LevelPercent, row.LevelPercent);
    EXPECT_NEAR(point.VolumePercent, row.VolumePercent, 0.0100001);
  }
  EXPECT_EQ(equal.WorstError, 0.488);
  EXPECT_EQ(equal.WorstErrorPercent, 1.1);

  const TSenderTable best = OptimalSenderTable(profile, 9);
  EXPECT_LE(best.WorstError, 0.097);
  EXPECT_EQ(best.WorstError, 0.093);
  EXPECT_EQ(best.WorstErrorPercent, 0.21);
  ASSERT_EQ(best.Points.size(), 9u);
  EXPECT_EQ(best.Points.front().Level, 0);
  EXPECT_EQ(best.Points.front().Volume, 0);
  EXPECT_EQ(best.Points.back().Level, 197);
  EXPECT_EQ(best.Points.back().Volume, 44.522);
  EXPECT_EQ(best.Points.back().LevelPercent, 100);
  EXPECT_EQ(best.Points.back().VolumePercent, 100);
  for (std::size_t i = 1; i < best.Points.size(); ++i) {
    EXPECT_GT(best.Points[i].Level, best.Points[i - 1].Level);
    EXPECT_GT(best.Points[i].Volume, best.Points[i - 1].Volume);
    // Each point lies on the curve: the shown volume is the one at the shown level.
    EXPECT_EQ(best.Points[i].VolumeThousandths, MillilitresOf(VolumeAtLevel(profile, best.Points[i].Level)));
  }
}

// Taken off the grid and rounded, the points are never worse than the best
// choice on a grid twice as fine, but for what rounding the shown volumes
// (half a millilitre) and levels (0.005 mm) can cost.
TEST(SenderPoints, NoWorseThanAFinerGrid) {
  for (const TCavityProfile& profile : {ProfileWith(77, 80), ProfileWith(0, 0), ProfileWith(150, 120)}) {
    const std::vector<double> v = GridVolumes(profile, 2048);
    for (int count : {4, 9}) {
      SCOPED_TRACE(count);
      const TGridChoice fine = BestGridPoints(v, count);
      const double roundingCost = 500 + 0.005 * SectionArea(profile, profile.Height / 2);
      EXPECT_LE(OptimalSenderTable(profile, count).WorstErrorMm3, fine.WorstError + roundingCost);
    }
  }
}

TEST(SenderPoints, RefusedCounts) {
  const TCavityProfile profile = ProfileWith(77, 80);
  for (int count : {-1, 0, 1, 101})
    EXPECT_THROW(OptimalSenderTable(profile, count), EPointCount) << count;
  EXPECT_NO_THROW(OptimalSenderTable(profile, 100));
  EXPECT_THROW(OptimalSenderTable(ProfileWith(77, 80, 4), 9), EEmptyCavity);
  // A cavity 0.5 mm high has room for no more than 51 levels 0.01 mm apart,
  // and for 3 levels (0, 0.01 and 0.02) in hundredths of an inch.
  const TCavityProfile low = ProfileWith(77, 80, 5.5L);
  EXPECT_NO_THROW(OptimalSenderTable(low, 5));
  EXPECT_THROW(OptimalSenderTable(low, 60), EPointCount);
  EXPECT_NO_THROW(OptimalSenderTable(low, 3, {TLengthUnit::Inch, TVolumeUnit::Litre}));
  EXPECT_THROW(OptimalSenderTable(low, 4, {TLengthUnit::Inch, TVolumeUnit::Litre}), EPointCount);
}

// Square corners make the volume a straight line: two points hold it exactly.
TEST(SenderPoints, StraightVolumeNeedsTwoPoints) {
  const TSenderTable table = OptimalSenderTable(ProfileWith(77, 200), 2);
  EXPECT_LT(table.WorstErrorMm3, 501); // the shown total's rounding only
}

} // namespace
} // namespace torotare
