#include "model/level_for_volume.h"
#include "model/minimax_points.h"
#include "model/percent_points.h"
#include "model/sender_points.h"
#include "model/volume.h"
#include "model/volume_tables.h"
#include "model/fill_level.h"
#include "model/tare_table.h"
#include "model_fixtures.h"
#include "tests/model/level_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace torotare {
namespace {

using testing::ProfileWith;
using testing::ReferenceCurve;
using testing::TReferenceCurve;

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

// ---- a device's lines against the independent volume ------------------------

// The largest gap between the reference volume and a device's volume
// function at every level of `curve` and at the table's own levels, where
// the lines bend.
template <class TDevice>
double DeviceError(const TReferenceCurve& curve, const TSenderTable& table, TDevice&& device) {
  double worst = 0;
  for (std::size_t k = 0; k < curve.Levels.size(); ++k)
    worst = std::max(worst, std::fabs(device(curve.Levels[k]) - curve.Volumes[k]));
  const testing::TReferenceTank tank(table.Profile);
  for (const TSenderPoint& point : table.Points)
    if (point.LevelMm <= table.Profile.Height)
      worst = std::max(worst, std::fabs(device(point.LevelMm) - tank.Volume(point.LevelMm)));
  return worst;
}

// Straight lines through the shown points, as a table of decimals is read:
// levels and volumes converted by hand, the last volume held above the last point.
double LinesThrough(const TSenderTable& table, double levelMm) {
  const double mm = table.Units.Length == TLengthUnit::Inch ? 25.4 : table.Units.Length == TLengthUnit::Centimetre ? 10 : 1;
  const double mm3 = table.Units.Volume == TVolumeUnit::UsGallon  ? 3785411.784
                     : table.Units.Volume == TVolumeUnit::CubicMetre ? 1e9
                                                                     : 1e6;
  const auto& p = table.Points;
  if (levelMm >= p.back().Level * mm)
    return p.back().Volume * mm3;
  std::size_t i = 1;
  while (p[i].Level * mm < levelMm)
    ++i;
  const double a = p[i - 1].Level * mm, b = p[i].Level * mm;
  return (p[i - 1].Volume + (p[i].Volume - p[i - 1].Volume) * (levelMm - a) / (b - a)) * mm3;
}

// The worst error a table states is its shown points' error, measured at
// every 0.01 mm against the independent volume, in every unit and for every
// placement; and the error of points free of the curve is the smaller.
TEST(SenderPoints, StatedErrorIsTheShownPointsError) {
  const TCavityProfile profile = ProfileWith(77, 80);
  const TReferenceCurve curve = ReferenceCurve(profile, 19700);
  for (TUnits units : {TUnits{}, TUnits{TLengthUnit::Inch, TVolumeUnit::UsGallon},
                       TUnits{TLengthUnit::Centimetre, TVolumeUnit::CubicMetre}}) {
    for (int count : {2, 3, 9, 32}) {
      SCOPED_TRACE(count);
      const TSenderTable free = SenderTable(profile, {count, units});
      const TSenderTable onCurve = SenderTable(profile, {count, units, TPointReader::Decimals, TPointPlacement::OnCurve});
      const TSenderTable equal = EqualHeightSenderTable(profile, count, units);
      for (const TSenderTable* table : {&free, &onCurve, &equal}) {
        const TSenderTable& t = *table;
        const double measured = DeviceError(curve, t, [&](double z) { return LinesThrough(t, z); });
        // The samples lie 0.01 mm apart, where the gap is flat at its largest.
        EXPECT_NEAR(t.WorstErrorMm3, measured, 2e-4 * measured + 5);
        EXPECT_GE(t.WorstErrorMm3, measured - 5);
      }
      EXPECT_LE(free.WorstErrorMm3, onCurve.WorstErrorMm3 + 1e-6 * onCurve.WorstErrorMm3);
    }
  }
}

// The default tank: nine points at equal heights are the gauge table's levels
// (--gauge 8), and stray by 0.488 l; nine points on the curve by 0.093 l, as
// they always have; nine free of the curve by 0.053 l (the goal: 0.070 l).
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

  const TSenderTable onCurve = SenderTable(profile, {9, {}, TPointReader::Decimals, TPointPlacement::OnCurve});
  EXPECT_EQ(onCurve.WorstError, 0.093);
  EXPECT_EQ(onCurve.WorstErrorPercent, 0.21);
  for (const TSenderPoint& point : onCurve.Points)
    EXPECT_EQ(point.Volume, LitresOf(MillilitresOf(point.Level == 197 ? CavityTotal(profile)
                                                                       : VolumeAtLevel(profile, point.Level))));

  const TSenderTable best = OptimalSenderTable(profile, 9);
  EXPECT_LE(best.WorstError, 0.070);
  EXPECT_EQ(best.WorstError, 0.053);
  EXPECT_EQ(best.WorstErrorPercent, 0.12);
  EXPECT_EQ(best.Digits, (TPointDigits{2, 3}));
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
  }
}

// A point more never makes the error worse, on the device's own values; on
// these cavities, whose curve is symmetric about half the height and half
// the total, an odd count is no better than the even one below it (a single
// middle point cannot lower one half's error without raising the other's,
// the ends being held), so it is exactly there that rounding could tell.
TEST(SenderPoints, APointMoreIsNeverWorse) {
  const struct {
    TCavityProfile Profile;
    TUnits Units;
    TPointReader Reader;
    TPointPlacement Placement;
    int Most;
  } cases[] = {
      {ProfileWith(77, 80), {}, TPointReader::Decimals, TPointPlacement::Free, 100},
      {ProfileWith(77, 80), {TLengthUnit::Inch, TVolumeUnit::CubicMetre}, TPointReader::Decimals,
       TPointPlacement::Free, 24},
      {ProfileWith(0, 0), {}, TPointReader::Decimals, TPointPlacement::Free, 24},
      {ProfileWith(150, 120), {TLengthUnit::Centimetre, TVolumeUnit::UsGallon}, TPointReader::Decimals,
       TPointPlacement::Free, 24},
      {ProfileWith(77, 80), {}, TPointReader::Decimals, TPointPlacement::OnCurve, 24},
      {ProfileWith(77, 80), {}, TPointReader::WholePercent, TPointPlacement::Free, 11},
      {ProfileWith(0, 0), {}, TPointReader::WholePercent, TPointPlacement::Free, 11},
      {ProfileWith(150, 120), {}, TPointReader::WholePercent, TPointPlacement::Free, 11},
  };
  for (const auto& c : cases) {
    double previous = INFINITY;
    for (int count = 2; count <= c.Most; count += count < 24 ? 1 : 7) {
      SCOPED_TRACE(count);
      const TSenderTable table = SenderTable(c.Profile, {count, c.Units, c.Reader, c.Placement});
      ASSERT_EQ(table.Points.size(), static_cast<std::size_t>(count));
      EXPECT_LE(table.WorstErrorMm3, previous);
      previous = table.WorstErrorMm3;
    }
  }
}

// ---- the fit for fixed levels against a linear program of the test's own ----

// max c·x subject to A·x ≤ b, x ≥ 0, with b ≥ 0 (the origin feasible): the
// simplex method on a dense tableau, Bland's rule against cycling.
std::vector<double> MaximiseLinear(const std::vector<std::vector<double>>& a, const std::vector<double>& b,
                                   const std::vector<double>& c) {
  const std::size_t m = a.size(), n = c.size(), columns = n + m + 1;
  if (n == 0)
    return {};
  std::vector<std::vector<double>> t(m + 1, std::vector<double>(columns, 0));
  std::vector<std::size_t> basis;
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j < n; ++j)
      t[i][j] = a[i][j];
    t[i][n + i] = 1;
    t[i][columns - 1] = b[i];
    basis.push_back(n + i);
  }
  for (std::size_t j = 0; j < n; ++j)
    t[m][j] = -c[j];
  for (;;) {
    std::size_t enter = columns;
    for (std::size_t j = 0; j + 1 < columns; ++j)
      if (t[m][j] < -1e-12) {
        enter = j;
        break;
      }
    if (enter == columns)
      break;
    std::size_t leave = m;
    double ratio = INFINITY;
    for (std::size_t i = 0; i < m; ++i)
      if (t[i][enter] > 1e-12) {
        const double r = t[i][columns - 1] / t[i][enter];
        if (r < ratio - 1e-12 || (r < ratio + 1e-12 && leave < m && basis[i] < basis[leave])) {
          ratio = r;
          leave = i;
        }
      }
    EXPECT_LT(leave, m) << "unbounded";
    if (leave == m)
      break;
    const double pivot = t[leave][enter];
    for (double& x : t[leave])
      x /= pivot;
    for (std::size_t i = 0; i <= m; ++i)
      if (i != leave && t[i][enter] != 0) {
        const double f = t[i][enter];
        for (std::size_t j = 0; j < columns; ++j)
          t[i][j] -= f * t[leave][j];
      }
    basis[leave] = enter;
  }
  std::vector<double> x(n, 0);
  for (std::size_t i = 0; i < m; ++i)
    if (basis[i] < n)
      x[basis[i]] = t[i][columns - 1];
  return x;
}

// For fixed levels, the least worst error of free volumes (the ends held) as
// a linear program at `samples` levels of each segment and its ends: the
// volumes' offsets d from the curve, split into d⁺ − d⁻, and the bound E
// written as E₀ − e from the error E₀ of the points on the curve, so that
// the origin is feasible; maximise e.
double LinearProgramError(const TCavityProfile& profile, const std::vector<double>& levels, int samples) {
  if (levels.size() < 3)
    return 0;
  const std::size_t inner = levels.size() - 2, n = 2 * inner + 1;
  std::vector<double> onCurve;
  for (double z : levels)
    onCurve.push_back(VolumeAtLevel(profile, z));
  onCurve.back() = VolumeAtLevel(profile, profile.Height);
  std::vector<TLevelVolume> points;
  for (std::size_t i = 0; i < levels.size(); ++i)
    points.push_back({levels[i], onCurve[i]});
  const double e0 = InterpolationError(profile, points).Mm3;
  std::vector<std::vector<double>> a;
  std::vector<double> b;
  for (std::size_t s = 0; s + 1 < levels.size(); ++s) {
    for (int k = 1; k <= samples; ++k) {
      const double t = static_cast<double>(k) / samples, z = levels[s] + (levels[s + 1] - levels[s]) * t;
      // line − V = (1 − t)·d_s + t·d_{s+1} + (chord − V) within ±(E₀ − e).
      const double gap = onCurve[s] + (onCurve[s + 1] - onCurve[s]) * t - VolumeAtLevel(profile, z);
      for (double sign : {1.0, -1.0}) {
        std::vector<double> row(n, 0);
        auto put = [&](std::size_t point, double weight) {
          if (point == 0 || point == levels.size() - 1)
            return; // the ends are held
          row[2 * (point - 1)] += sign * weight;
          row[2 * (point - 1) + 1] -= sign * weight;
        };
        put(s, 1 - t);
        put(s + 1, t);
        row[n - 1] = 1;
        a.push_back(row);
        b.push_back(e0 - sign * gap);
      }
    }
  }
  std::vector<double> c(n, 0);
  c[n - 1] = 1;
  return e0 - MaximiseLinear(a, b, c)[n - 1];
}

// Today's levels with free volumes (the issue's figures: 9 points 0.093 →
// 0.067 l, 4 points 0.406 → 0.295 l), and uneven levels: the fit reaches
// the linear program's optimum, which the samples bound from below.
TEST(SenderPoints, MinimaxVolumesMatchALinearProgram) {
  const TCavityProfile profile = ProfileWith(77, 80);
  const TSampledCurve curve = SampleCurve(profile, 8192);
  const double total = CavityTotal(profile);
  auto fitError = [&](const std::vector<double>& levels) {
    const std::vector<double> volumes = MinimaxVolumes(profile, curve, levels, total);
    EXPECT_EQ(volumes.front(), 0);
    EXPECT_EQ(volumes.back(), total);
    std::vector<TLevelVolume> points;
    for (std::size_t i = 0; i < levels.size(); ++i)
      points.push_back({levels[i], volumes[i]});
    return InterpolationError(profile, points).Mm3;
  };
  const struct {
    std::vector<double> Levels;
    double IssueLitres;
  } cases[] = {
      {OnCurveLevels(profile, 9), 0.067},
      {OnCurveLevels(profile, 4), 0.295},
      {{0, 3, 40, 41, 150, 197}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Levels.size());
    const double fit = fitError(c.Levels);
    const double program = LinearProgramError(profile, c.Levels, 120);
    EXPECT_GE(fit, program - 1e-6 * fit);
    EXPECT_LE(fit, program * 1.003);
    if (c.IssueLitres > 0) {
      EXPECT_NEAR(fit / 1e6, c.IssueLitres, 0.0005);
    }
  }
}

// ---- the grid of whole percentages ------------------------------------------

// The error of the line between two whole-percentage nodes, at every
// reference level between them.
double NodeError(const TReferenceCurve& curve, double height, double total, int k1, int m1, int k2, int m2) {
  const double a = height * k1 / 100, b = height * k2 / 100, va = total * m1 / 100, vb = total * m2 / 100;
  double worst = 0;
  for (std::size_t k = 0; k < curve.Levels.size(); ++k) {
    const double z = curve.Levels[k];
    if (z < a - 1e-9 || z > b + 1e-9)
      continue;
    worst = std::max(worst, std::fabs(curve.Volumes[k] - (va + (vb - va) * (z - a) / (b - a))));
  }
  return worst;
}

// No choice of whole percentages does better than the search's, by brute
// force against the reference: for 3 points every node; for 4, every pair
// of nodes whose outer lines are already within the search's error (any
// better pair must be among them), with the line between them.
TEST(SenderPoints, WholePercentsBeatEveryChoice) {
  const TCavityProfile profile = ProfileWith(77, 80);
  const TReferenceCurve curve = ReferenceCurve(profile, 19700); // 0.01 mm, and so every whole percent
  const double height = profile.Height, total = curve.Volumes.back();
  for (int count : {3, 4}) {
    SCOPED_TRACE(count);
    const TPercentChoice choice = BestPercentPoints(profile, count, true);
    double found = 0;
    for (std::size_t i = 0; i + 1 < choice.Points.size(); ++i)
      found = std::max(found, NodeError(curve, height, total, choice.Points[i].Level, choice.Points[i].Volume,
                                        choice.Points[i + 1].Level, choice.Points[i + 1].Volume));
    EXPECT_NEAR(choice.Error.Mm3, found, 2e-4 * found);
    std::vector<std::pair<int, int>> low, high; // nodes whose line from 0:0, or to 100:100, is within it
    std::vector<double> lowError, highError;
    for (int k = 1; k <= 99; ++k)
      for (int m = 1; m <= 99; ++m) {
        const double fromStart = NodeError(curve, height, total, 0, 0, k, m);
        const double toEnd = NodeError(curve, height, total, k, m, 100, 100);
        if (count == 3) {
          EXPECT_GE(std::max(fromStart, toEnd), found * (1 - 2e-4)) << k << ":" << m;
        }
        if (fromStart < found * (1 - 2e-4))
          low.push_back({k, m});
        if (toEnd < found * (1 - 2e-4))
          high.push_back({k, m});
      }
    if (count == 4) {
      EXPECT_FALSE(low.empty());
      for (auto [k1, m1] : low)
        for (auto [k2, m2] : high)
          if (k2 > k1 && m2 > m1) {
            EXPECT_GE(NodeError(curve, height, total, k1, m1, k2, m2), found * (1 - 2e-4))
                << k1 << ":" << m1 << "," << k2 << ":" << m2;
          }
    }
  }
}

// The issue's figures for Victron's string on the default tank: 0.084 l for
// 9 points and 0.053 l for 11, as the device interpolates (goal 0.090 l).
TEST(SenderPoints, WholePercentsOnTheDefaultTank) {
  const TCavityProfile profile = ProfileWith(77, 80);
  const TSenderTable nine = SenderTable(profile, {9, {}, TPointReader::WholePercent});
  EXPECT_LE(nine.WorstError, 0.090);
  EXPECT_EQ(nine.WorstError, 0.084);
  EXPECT_EQ(SenderTable(profile, {11, {}, TPointReader::WholePercent}).WorstError, 0.053);
  for (const TSenderPoint& point : nine.Points) {
    EXPECT_EQ(point.LevelPercent, std::round(point.LevelPercent));
    EXPECT_EQ(point.VolumePercent, std::round(point.VolumePercent));
  }
  // 5 and 7 points are no longer refused: no point lands where whole percentages cannot follow.
  for (int count : {5, 7})
    EXPECT_EQ(SenderTable(profile, {count, {}, TPointReader::WholePercent}).Points.size(),
              static_cast<std::size_t>(count));
}

// ---- the digits ----------------------------------------------------------------

// In any unit the points keep the tank: their digits cost less than a tenth
// of the interpolation error, the worst error is never shown as 0, and no
// two volumes repeat. The issue's case: 9 points in m³, shown "0 m³" before.
TEST(SenderPoints, DigitsKeepTheTank) {
  const TCavityProfile profile = ProfileWith(77, 80);
  for (TUnits units : {TUnits{TLengthUnit::Millimetre, TVolumeUnit::CubicMetre},
                       TUnits{TLengthUnit::Inch, TVolumeUnit::UsGallon},
                       TUnits{TLengthUnit::Centimetre, TVolumeUnit::ImperialGallon}}) {
    for (int count : {9, 32, 100}) {
      SCOPED_TRACE(count);
      const TSenderTable table = OptimalSenderTable(profile, count, units);
      EXPECT_LE(table.WorstErrorMm3, table.InterpolationErrorMm3 * 1.1);
      EXPECT_GT(table.WorstError, 0);
      EXPECT_NEAR(table.WorstError, Mm3ToVolume(table.WorstErrorMm3, units.Volume),
                  0.05 * static_cast<double>(Mm3ToVolume(table.WorstErrorMm3, units.Volume)));
      EXPECT_GT(table.WorstErrorPercent, 0);
      for (std::size_t i = 1; i < table.Points.size(); ++i)
        EXPECT_GT(table.Points[i].Volume, table.Points[i - 1].Volume);
    }
  }
  const TSenderTable cubic = OptimalSenderTable(profile, 9, {TLengthUnit::Millimetre, TVolumeUnit::CubicMetre});
  EXPECT_EQ(cubic.WorstError, 0.000053);
  EXPECT_EQ(cubic.Digits.Volume, 6);
}

TEST(SenderPoints, RefusedCounts) {
  const TCavityProfile profile = ProfileWith(77, 80);
  for (int count : {-1, 0, 1, 101})
    EXPECT_THROW(OptimalSenderTable(profile, count), EPointCount) << count;
  EXPECT_NO_THROW(OptimalSenderTable(profile, 100));
  EXPECT_THROW(OptimalSenderTable(ProfileWith(77, 80, 4), 9), EEmptyCavity);
  // A cavity 0.5 mm high: its points' error is as small as its volume, and
  // their levels take the decimals that error asks for, so that 60 of them
  // (more than its 51 levels 0.01 mm apart) are shown apart.
  const TCavityProfile low = ProfileWith(77, 80, 5.5L);
  for (TUnits units : {TUnits{}, TUnits{TLengthUnit::Inch, TVolumeUnit::Litre}}) {
    const TSenderTable table = OptimalSenderTable(low, 60, units);
    EXPECT_GT(table.Digits.Level, 2);
    for (std::size_t i = 1; i < table.Points.size(); ++i)
      EXPECT_GT(table.Points[i].Level, table.Points[i - 1].Level);
  }
}

// Square corners make the volume a straight line: two points hold it exactly.
TEST(SenderPoints, StraightVolumeNeedsTwoPoints) {
  const TSenderTable table = OptimalSenderTable(ProfileWith(77, 200), 2);
  EXPECT_LT(table.WorstErrorMm3, 501); // the shown total's rounding only
}

} // namespace
} // namespace torotare
