#include "model/coverage.h"
#include "model/mounting.h"
#include "model/tank.h"
#include "model/uncertainty.h"
#include "tests/model/cavity_reference.h"
#include "tests/model/tilt_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace torotare {
namespace {

using testing::TDrawing;

// Uniform on [−1, 1) from 53 random bits: the test's own, not a library
// distribution whose algorithm may change.
struct TUniform {
  std::mt19937_64 Bits;
  explicit TUniform(std::uint64_t seed) : Bits(seed) {}
  long double operator()() { return 2 * ((Bits() >> 11) * 0x1p-53L) - 1; }
};

TEST(RectangularSum, CoverageOfTheClosedForms) {
  // One rectangle ±a: 95 % of it within ±0.95a (GUM G.6). Two, a ≥ b: the
  // trapezoid's tails (a + b − y)²/(4ab) = 5 %, y = a + b − √(0.2ab).
  const struct {
    std::vector<double> Widths;
    double Expected;
  } cases[] = {
      {{1.0}, 0.95},
      {{0.0, 2.0, 0.0}, 1.9},
      {{1.0, 1.0}, 2 - std::sqrt(0.2)},
      {{2.0, 1.0}, 3 - std::sqrt(0.4)},
      {{10.0, 0.5}, 9.5}, // the flat middle holds 95 %: 0.95·a, the small one no matter
  };
  for (const auto& c : cases)
    EXPECT_NEAR(RectangularSumCoverage(c.Widths), c.Expected, 1e-12 * c.Expected);
}

// Three and more rectangles against a Monte Carlo of their sum: within the
// sample's own error (2·10⁶ draws: 0.015 % of the share), and never beyond
// the worst case.
TEST(RectangularSum, CoverageOfSeveralAgainstAMonteCarlo) {
  const std::vector<std::vector<double>> cases = {
      {1, 1, 1}, {3, 1, 0.5}, {1, 0.7, 0.4, 0.2}, {5, 0.01, 0.01, 0.01}, {1, 1, 1, 1, 1}};
  // Five alike are near the normal's 1.96σ already (1.95σ).
  TUniform uniform(7);
  for (const auto& widths : cases) {
    const double y = RectangularSumCoverage(widths);
    long double worst = 0;
    for (const double w : widths)
      worst += w;
    EXPECT_LE(y, worst);
    const int draws = 2'000'000;
    int inside = 0;
    for (int k = 0; k < draws; ++k) {
      long double sum = 0;
      for (const double w : widths)
        sum += w * uniform();
      inside += fabsl(sum) <= y;
    }
    EXPECT_NEAR(static_cast<double>(inside) / draws, 0.95, 6e-4) << widths.size() << " rectangles, first " << widths[0];
  }
}

struct TCase {
  const char* Name;
  TDrawing Drawing;
  int ShapePosition, FullnessPosition;
  TTolerances Tolerances;
  double LevelMm; // at or above the cavity's height: the total
};

TTank TankOf(const TCase& c) {
  return MakeTank(c.Drawing.Outer, c.Drawing.Inner, c.Drawing.Height, c.Drawing.Wall, c.ShapePosition,
                  c.FullnessPosition);
}

// The share of a 100,000-draw Monte Carlo over the tolerances (each uniform
// over its limits) whose volume, from the independent integral, lies within
// ±U of the nominal tank's; and the largest difference seen.
struct TMonteCarlo {
  double Share = 0;
  double LargestLitres = 0;
};

TMonteCarlo LevelMonteCarlo(const TCase& c, double expandedLitres, std::uint64_t seed) {
  const double nominal = testing::GaussVolume(c.Drawing, c.LevelMm);
  TUniform uniform(seed);
  const int draws = 100'000;
  int inside = 0;
  double largest = 0;
  for (int k = 0; k < draws; ++k) {
    TDrawing moved = c.Drawing;
    moved.Outer += c.Tolerances.OuterDiameterMm * uniform();
    moved.Inner += c.Tolerances.InnerDiameterMm * uniform();
    moved.Height += c.Tolerances.OverallHeightMm * uniform();
    moved.Wall += c.Tolerances.WallThicknessMm * uniform();
    // The level is held above the floor; a row at the nominal cavity's height
    // stands for each tank's full cavity.
    const double level = c.LevelMm >= c.Drawing.Height - 2 * c.Drawing.Wall ? 1e9 : c.LevelMm;
    const double difference = (testing::GaussVolume(moved, level) - nominal) * 1e-6;
    inside += std::fabs(difference) <= expandedLitres;
    largest = std::max(largest, std::fabs(difference));
  }
  return {static_cast<double>(inside) / draws, largest};
}

void ExpectCovers(const TCase& c, const TVolumeUncertainty& u, const TMonteCarlo& mc) {
  EXPECT_GE(mc.Share, 0.945) << "U " << u.ExpandedLitres << " l, method " << static_cast<int>(u.Method);
  EXPECT_LE(mc.Share, 0.97) << "U " << u.ExpandedLitres << " l, method " << static_cast<int>(u.Method);
  EXPECT_LE(u.ExpandedLitres, u.WorstCaseLitres);
  // The worst case is the linear one, Σ|∂V/∂x|·a, where the volume is
  // smooth: the diameters' squares move the true corners' a little beyond.
  EXPECT_LE(mc.LargestLitres, u.WorstCaseLitres * 1.01 + 1e-7) << c.Name;
}

TDrawing Drawing(long double outer, long double inner, long double height, long double wall, int shape, int fullness) {
  return {outer, inner, height, wall, shape / 200.0L, fullness / 200.0L};
}

TEST(UncertaintyCoverage, TheRowsThatCoveredTooLittleOrTooMuch) {
  const TDrawing flat = Drawing(600, 160, 202, 2.5, 200, 200), flatFloor = Drawing(600, 160, 202, 2.5, 150, 80);
  const TCase cases[] = {
      // A flat roof 1 mm above the row: a tank 2 mm lower is full below it.
      // By hand: ΔV = A·min(0, w + 1) with w uniform on ±2 mm, so P(|ΔV| ≤ y)
      // = (3 + y/A)/4 and U = 0.8·A = 0.205 l (A = π·(297.5² − 82.5²) mm²).
      {"flat roof, 196 mm row, height ±2", flat, 200, 200, {0, 0, 2, 0}, 196},
      // One rectangle: U = 0.95 of the worst case, not 2/√3 of it.
      {"flat floor, total, height ±1", flatFloor, 150, 80, {0, 0, 1, 0}, 1e9},
      {"default tank, four tolerances, total", TDrawing{}, 77, 80, {0.5, 0.4, 0.8, 0.1}, 1e9},
      {"default tank, four tolerances, 100 mm", TDrawing{}, 77, 80, {0.5, 0.4, 0.8, 0.1}, 100},
      {"default tank, height and wall, 196.5 mm", TDrawing{}, 77, 80, {0, 0, 1, 0.3}, 196.5},
      {"default tank, wall alone, 196.9 mm", TDrawing{}, 77, 80, {0, 0, 0, 0.2}, 196.9},
      {"flat roof, all four, 195.5 mm", flat, 200, 200, {1, 0.5, 1.5, 0.2}, 195.5},
      {"flat floor, outer ±1, 5 mm", flatFloor, 150, 80, {1, 0, 0, 0}, 5},
  };
  std::uint64_t seed = 1;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TUncertaintyPropagation propagation(TankOf(c), c.Tolerances);
    const TVolumeUncertainty u = c.LevelMm > 1e8 ? propagation.OfTotal() : propagation.AtLevel(c.LevelMm);
    ExpectCovers(c, u, LevelMonteCarlo(c, u.ExpandedLitres, seed++));
  }
  const TUncertaintyPropagation flatRoof(MakeTank(600, 160, 202, 2.5, 200, 200), TTolerances{0, 0, 2, 0});
  EXPECT_NEAR(flatRoof.AtLevel(196).ExpandedLitres, 0.8 * M_PI * (297.5 * 297.5 - 82.5 * 82.5) * 1e-6, 0.005);
}

// Random tanks and tolerances, a row in the middle, one within the height's
// tolerance below the roof (where one exists) and the total of each.
TEST(UncertaintyCoverage, RandomTanksCoverAtEveryKindOfRow) {
  std::mt19937_64 random(2027);
  const auto between = [&](long double low, long double high) {
    return low + (high - low) * ((random() >> 11) * 0x1p-53L);
  };
  for (int tank = 0; tank < 8; ++tank) {
    const long double outer = between(300, 1200), inner = between(0.1L, 0.5L) * outer;
    const long double height = between(100, 400), wall = between(1.5L, 6);
    const int shape = static_cast<int>(between(0, 200.99L)), fullness = static_cast<int>(between(0, 200.99L));
    const auto tolerance = [&](long double low, long double high) {
      return between(0, 1) < 0.7L ? static_cast<double>(between(low, high)) : 0.0;
    };
    TTolerances tolerances{tolerance(0.1L, 3), tolerance(0.1L, 2), tolerance(0.1L, 3), tolerance(0.02L, 0.5L)};
    if (!tolerances.Any())
      tolerances.OverallHeightMm = 1;
    TCase c{"random", Drawing(outer, inner, height, wall, shape, fullness), shape, fullness, tolerances, 0};
    const double cavityHeight = static_cast<double>(height - 2 * wall);
    const double band = tolerances.OverallHeightMm + 2 * tolerances.WallThicknessMm;
    std::vector<double> levels = {static_cast<double>(between(0.05L, 0.9L)) * cavityHeight, 1e9};
    if (band > 0)
      levels.push_back(cavityHeight - static_cast<double>(between(0.02L, 0.98L)) * band);
    const TUncertaintyPropagation propagation(TankOf(c), tolerances);
    for (const double level : levels) {
      c.LevelMm = level;
      SCOPED_TRACE(::testing::Message() << "tank " << tank << " (" << static_cast<double>(outer) << ", "
                                        << static_cast<double>(inner) << ", " << static_cast<double>(height) << ", "
                                        << static_cast<double>(wall) << ", " << shape << ", " << fullness
                                        << ") level " << level);
      const TVolumeUncertainty u = level > 1e8 ? propagation.OfTotal() : propagation.AtLevel(level);
      ExpectCovers(c, u, LevelMonteCarlo(c, u.ExpandedLitres, 100 + tank));
    }
  }
}

// A tilted tank near its full reading and in its middle: 10,000 tanks of the
// independent column sum (tilt_reference.h at 120 columns, whose error is
// alike in every tank and leaves the differences), so the share is known to
// some 0.2 % and the band is that much wider than the level tank's.
TEST(UncertaintyCoverage, TiltedTankNearItsFullReading) {
  const TTolerances tolerances{0.5, 0.4, 1.5, 0.2};
  const TMounting mounting{3, 0, 200.0};
  const TTank tank = DefaultTank();
  const TUncertaintyPropagation propagation(tank, tolerances, mounting);
  const TCavityProfile nominal = ProfileOf(tank);
  const TLevelRange range = TiltedLevelRange(nominal, SettingOf(nominal, mounting));
  for (const double level : {range.FullMm - 0.5, 100.0}) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    const TVolumeUncertainty u = propagation.AtLevel(level);
    const auto volume = [&](const TDrawing& d) {
      const TCavityProfile p = ProfileOf(MakeTank(d.Outer, d.Inner, d.Height, d.Wall, 77, 80));
      return testing::MidpointTiltedVolume(p, mounting.TiltDeg, mounting.TowardDeg, *mounting.GaugeRadiusMm, level, 120);
    };
    const double reference = volume(TDrawing{});
    TUniform uniform(99);
    const int draws = 10'000;
    int inside = 0;
    for (int k = 0; k < draws; ++k) {
      TDrawing moved;
      moved.Outer += tolerances.OuterDiameterMm * uniform();
      moved.Inner += tolerances.InnerDiameterMm * uniform();
      moved.Height += tolerances.OverallHeightMm * uniform();
      moved.Wall += tolerances.WallThicknessMm * uniform();
      inside += std::fabs(volume(moved) - reference) * 1e-6 <= u.ExpandedLitres;
    }
    const double share = static_cast<double>(inside) / draws;
    EXPECT_GE(share, 0.943) << "U " << u.ExpandedLitres << ", method " << static_cast<int>(u.Method);
    EXPECT_LE(share, 0.972) << "U " << u.ExpandedLitres << ", method " << static_cast<int>(u.Method);
    EXPECT_LE(u.ExpandedLitres, u.WorstCaseLitres);
  }
}

} // namespace
} // namespace torotare
