#include "model/coverage.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace torotare {

namespace {

// Half-widths below this share of the largest are added to a coverage
// rather than convolved (see RectangularSumCoverage).
constexpr double NegligibleShare = 1e-3;

constexpr long double NormalQuantile975 = 1.959963984540054L;

} // namespace

TRectangularSum::TRectangularSum(std::span<const double> halfWidths, double negligibleShare) {
  double largest = 0;
  for (const double w : halfWidths)
    largest = std::max(largest, std::fabs(w));
  double widths[MaxRectangles] = {};
  for (const double w : halfWidths) {
    const double a = std::fabs(w);
    if (!(a > 0))
      continue;
    if (a < negligibleShare * largest || Count == MaxRectangles) {
      Dropped += a;
      continue;
    }
    widths[Count++] = a;
    Sum += a;
  }
  // Largest first: Coverage's two-rectangle case reads the first corner.
  for (unsigned i = 1; i < Count; ++i)
    for (unsigned j = i; j > 0 && widths[j] > widths[j - 1]; --j)
      std::swap(widths[j], widths[j - 1]);
  // Scaled by W, each subset's 2·Σw is a corner of the closed form.
  double norm = 1;
  for (unsigned i = 0; i < Count; ++i) {
    widths[i] /= Sum;
    norm *= (i + 1) * 2 * widths[i];
    VarianceScaled += widths[i] * widths[i] / 3;
  }
  InverseNorm = 1 / norm;
  // Each subset is one with its highest member less.
  Corners[0] = 1;
  Signs[0] = 1;
  for (unsigned i = 0; i < Count; ++i)
    for (unsigned subset = 0; subset < (1u << i); ++subset) {
      Corners[subset | (1u << i)] = Corners[subset] - 2 * widths[i];
      Signs[subset | (1u << i)] = -Signs[subset];
    }
}

TRectangularSum::TValue TRectangularSum::Scaled(double z) const {
  if (z <= -1)
    return {0, 0};
  if (z >= 1)
    return {1, 0};
  if (Count == 1)
    return {(z + 1) / 2, 0.5};
  double sum = 0, density = 0;
  for (unsigned subset = 0; subset < (1u << Count); ++subset) {
    const double x = z + Corners[subset];
    if (x <= 0)
      continue;
    double power = Signs[subset]; // ±xⁿ⁻¹
    for (unsigned k = 1; k < Count; ++k)
      power *= x;
    sum += power * x;
    density += power;
  }
  return {std::clamp(sum * InverseNorm, 0.0, 1.0), std::max(density * Count * InverseNorm, 0.0)};
}

double TRectangularSum::Cdf(double y) const {
  if (Count == 0)
    return y >= 0 ? 1 : 0;
  return Scaled(y / Sum).P;
}

TRectangularSum::TValue TRectangularSum::CdfAndDensity(double y) const {
  if (Count == 0)
    return {y >= 0 ? 1.0 : 0.0, 0};
  const TValue value = Scaled(y / Sum);
  return {value.P, value.Density / Sum};
}

double TRectangularSum::Coverage(double probability) const {
  double y = 0; // in units of W
  if (Count == 1) {
    y = probability;
  } else if (Count == 2) {
    const double a = (1 - Corners[1]) / 2; // the larger
    y = TwoRectanglesQuantile(a, 1 - a, (1 + probability) / 2);
  } else if (Count > 2) {
    // P(|Y| ≤ y) = 2F(y) − 1, smooth and rising on [0, 1]: Newton's steps from
    // the normal distribution's answer, kept inside a bracket that halves
    // whenever a step would leave it.
    const double target = (1 + probability) / 2;
    double low = 0, high = 1;
    y = std::min(static_cast<double>(NormalQuantile975) * std::sqrt(VarianceScaled), 0.999);
    for (int step = 0; step < 60; ++step) {
      const TValue f = Scaled(y);
      const double excess = f.P - target;
      if (excess > 0)
        high = y;
      else
        low = y;
      if (std::fabs(excess) < 1e-11 || high - low < 1e-11)
        break;
      double next = f.Density > 0 ? y - excess / f.Density : (low + high) / 2;
      if (!(next > low && next < high))
        next = (low + high) / 2;
      y = next;
    }
  }
  return std::min(y * Sum + Dropped, Sum + Dropped);
}

double RectangularSumCdf(std::span<const double> halfWidths, double y) {
  return TRectangularSum(halfWidths, 1e-3).Cdf(y);
}

double RectangularSumCoverage(std::span<const double> halfWidths, double probability) {
  return TRectangularSum(halfWidths, NegligibleShare).Coverage(probability);
}

void TRectangularMixture::Reserve(std::size_t components) {
  Shifts.reserve(components);
  Sums.reserve(components);
}

void TRectangularMixture::Add(double shift, std::span<const double> halfWidths) {
  Shifts.push_back(shift);
  Sums.emplace_back(halfWidths);
}

TRectangularMixture::TWithin TRectangularMixture::Within(double y) const {
  long double sum = 0, density = 0;
  for (std::size_t j = 0; j < Sums.size(); ++j) {
    const TRectangularSum::TValue upper = Sums[j].CdfAndDensity(y - Shifts[j]),
                                  lower = Sums[j].CdfAndDensity(-y - Shifts[j]);
    sum += upper.P - lower.P;
    density += upper.Density + lower.Density;
  }
  return {static_cast<double>(sum / Sums.size()), static_cast<double>(density / Sums.size())};
}

double TRectangularMixture::StandardDeviation() const {
  long double mean = 0, square = 0;
  for (std::size_t j = 0; j < Sums.size(); ++j) {
    mean += Shifts[j];
    square += static_cast<long double>(Shifts[j]) * Shifts[j] + Sums[j].Variance();
  }
  mean /= Sums.size();
  square /= Sums.size();
  return static_cast<double>(sqrtl(std::max(square - mean * mean, 0.0L)));
}

double TRectangularMixture::Coverage(double probability) const {
  if (Sums.empty())
    return 0;
  // A component holds ±y entirely once y ≥ |shift| + W, and nothing while
  // y ≤ |shift| − W: the same order statistic of each bounds the answer.
  const std::size_t n = Sums.size();
  const std::size_t index = std::min(n - 1, static_cast<std::size_t>(ceill(probability * n)) - 1);
  std::vector<double> inner(n), outer(n);
  for (std::size_t j = 0; j < n; ++j) {
    inner[j] = std::max(0.0, std::fabs(Shifts[j]) - Sums[j].HalfWidth());
    outer[j] = std::fabs(Shifts[j]) + Sums[j].HalfWidth();
  }
  std::nth_element(inner.begin(), inner.begin() + static_cast<std::ptrdiff_t>(index), inner.end());
  std::nth_element(outer.begin(), outer.begin() + static_cast<std::ptrdiff_t>(index), outer.end());
  double low = inner[index], high = outer[index];
  if (!(high > low))
    return high;
  // Newton's steps on the share held, kept inside the bracket (halving it
  // where a step would leave it): the share rises with y, smoothly where
  // each component is wide.
  // From the same order statistic of the shifts alone, the answer were
  // every component narrow.
  std::vector<double> middle(n);
  for (std::size_t j = 0; j < n; ++j)
    middle[j] = std::fabs(Shifts[j]);
  std::nth_element(middle.begin(), middle.begin() + static_cast<std::ptrdiff_t>(index), middle.end());
  const double tolerance = 1e-7 * high;
  double y = middle[index] > low && middle[index] < high ? middle[index] : (low + high) / 2;
  for (int step = 0; step < 100 && high - low > tolerance; ++step) {
    const TWithin f = Within(y);
    const double excess = f.Share - probability;
    if (excess >= 0)
      high = y;
    else
      low = y;
    if (std::fabs(excess) < 1e-9)
      return y;
    double next = f.Density > 0 ? y - excess / f.Density : (low + high) / 2;
    if (!(next > low && next < high))
      next = (low + high) / 2;
    y = next;
  }
  return high;
}

double TwoRectanglesQuantile(double a, double b, double fraction) {
  const long double big = std::max(fabsl(a), fabsl(b)), small = std::min(fabsl(a), fabsl(b));
  const long double p = std::clamp(static_cast<long double>(fraction), 0.0L, 1.0L);
  if (!(big > 0))
    return 0;
  if (!(small > 0))
    return static_cast<double>((2 * p - 1) * big);
  // The tails are triangles of area (a + b − |y|)²/(8ab) each; the flat middle
  // of height 1/(2a) spans ±(a − b).
  const long double tail = small / (2 * big); // each tail's probability
  long double y;
  if (p < tail)
    y = -(big + small) + sqrtl(8 * big * small * p);
  else if (p > 1 - tail)
    y = big + small - sqrtl(8 * big * small * (1 - p));
  else
    y = -(big - small) + (p - tail) * 2 * big;
  return static_cast<double>(y);
}

} // namespace torotare
