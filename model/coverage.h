#pragma once

#include <span>
#include <vector>

namespace torotare {

// The probability that a stated expanded uncertainty covers: the interval
// ±U about the stated value holds the true value with this probability.
inline constexpr double CoverageProbability = 0.95;

// The sum of independent rectangular distributions, each centred on 0 with
// the half-width given (the effect of one tolerance ±a on a result,
// |∂V/∂x|·a for a linear one). Half-widths of 0 are dropped.
//
// P(Y ≤ y): the closed form of the convolution of rectangles,
//   Σ over subsets S (−1)^|S| (y + W − 2·w_S)₊ⁿ / (n!·Π 2wᵢ), W = Σwᵢ,
// exact for any n. With every half-width 0 it is the step at 0.
double RectangularSumCdf(std::span<const double> halfWidths, double y);

// The half-width y of the interval ±y about 0 that holds `probability` of
// that sum (the symmetric and, the sum being symmetric and unimodal, the
// shortest coverage interval; JCGM 101 5.3.4). It is never more than W, the
// worst case; one rectangle gives probability·w (0.95·a, GUM G.6), two equal
// ones 1.553·w, many tend to 1.960 standard deviations. Half-widths below
// 10⁻³ of the largest are added to the result rather than convolved: they
// shift it by no more than themselves, and would cost the closed form its
// digits.
double RectangularSumCoverage(std::span<const double> halfWidths, double probability = CoverageProbability);

// The same sum made once for many evaluations. Half-widths below
// `negligibleShare` of the largest, or past the fifth, are left out of the
// closed form and added to Coverage's answer.
class TRectangularSum {
public:
  TRectangularSum() = default;
  explicit TRectangularSum(std::span<const double> halfWidths, double negligibleShare = 1e-3);

  double Cdf(double y) const; // P(Y ≤ y), those left out aside
  // P(Y ≤ y) and its derivative.
  struct TValue {
    double P = 0, Density = 0;
  };
  TValue CdfAndDensity(double y) const;
  double Coverage(double probability) const;
  // P(−y ≤ Y + shift ≤ y).
  double Within(double y, double shift) const { return Cdf(y - shift) - Cdf(-y - shift); }
  double HalfWidth() const { return Sum + Dropped; } // W: Y never leaves ±W
  double Variance() const { return VarianceScaled * Sum * Sum + Dropped * Dropped / 3; }

private:
  static constexpr unsigned MaxRectangles = 5;
  TValue Scaled(double z) const; // y = z·W, the density per unit of z

  // In doubles, which the closed form's terms keep to some 10⁻¹⁰ of P at the
  // widest spread of widths it takes (the smallest 10⁻³ of the largest).
  double Corners[1u << MaxRectangles]; // 1 − 2·Σw of each subset, scaled; the first 2ⁿ set
  double Signs[1u << MaxRectangles];
  double InverseNorm = 1; // 1/(n!·Π 2wᵢ), scaled
  double VarianceScaled = 0;
  unsigned Count = 0;
  double Sum = 0, Dropped = 0;
};

// A mixture of equally likely components, each a sum of rectangles shifted
// by its own amount: the distribution of a result that depends on one
// variable in a way no line fits, taken over strata of equal probability
// of that variable, the rest given it a sum of rectangles.
class TRectangularMixture {
public:
  void Reserve(std::size_t components);
  void Add(double shift, std::span<const double> halfWidths);

  // The half-width y of the interval ±y about 0 that holds `probability` of
  // the mixture: no less than the true one within the strata's resolution
  // when `probability` allows for it. Brackets y by the components' ends, then
  // narrows it by Newton's steps to 10⁻⁷ of U.
  double Coverage(double probability) const;
  double StandardDeviation() const;

private:
  struct TWithin {
    double Share = 0, Density = 0;
  };
  TWithin Within(double y) const;

  std::vector<double> Shifts;
  std::vector<TRectangularSum> Sums;
};

// The value below which `fraction` of the sum of two rectangles, half-widths
// a and b, lies (a trapezoid; a triangle when a = b).
double TwoRectanglesQuantile(double a, double b, double fraction);

} // namespace torotare
