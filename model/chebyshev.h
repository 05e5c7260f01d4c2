#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace torotare {

// A smooth function on [a, b] through its values at n Chebyshev points (of
// the first kind), evaluated by the barycentric formula (Berrut and
// Trefethen, SIAM Review 46 (2004) 501): error near the best polynomial's,
// no Runge oscillation, one division per node.
class TChebyshev {
public:
  template <class F>
  TChebyshev(F&& f, long double a, long double b, int n) : Nodes(n), Values(n), Weights(n) {
    // cos and sin of the nodes' angles by rotation, (2k + 1)·π/(2n) from π/(2n).
    const long double first = std::numbers::pi_v<long double> / (2 * n);
    const long double c1 = cosl(first), s1 = sinl(first), c2 = c1 * c1 - s1 * s1, s2 = 2 * s1 * c1;
    long double c = c1, s = s1;
    for (int k = 0; k < n; ++k) {
      Nodes[k] = (a + b) / 2 + (b - a) / 2 * c;
      Values[k] = f(Nodes[k]);
      Weights[k] = (k % 2 ? -1 : 1) * s;
      const long double next = c * c2 - s * s2;
      s = s * c2 + c * s2;
      c = next;
    }
  }

  long double operator()(long double x) const {
    long double numerator = 0, denominator = 0;
    for (std::size_t k = 0; k < Nodes.size(); ++k) {
      const long double d = x - Nodes[k];
      if (d == 0)
        return Values[k];
      numerator += Weights[k] * Values[k] / d;
      denominator += Weights[k] / d;
    }
    return numerator / denominator;
  }

private:
  std::vector<long double> Nodes, Values, Weights;
};

} // namespace torotare
