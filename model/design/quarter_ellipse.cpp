#include "model/design/quarter_ellipse.h"

#include <algorithm>
#include <cmath>

namespace torotare::design {

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// asinh(x)/x and asin(x)/x, 1 at 0: the closed forms below divide by the
// difference of the semi-axes' squares, which vanishes for a circle.
long double AsinhOverX(long double x) { return x == 0 ? 1 : asinhl(x) / x; }
long double AsinOverX(long double x) { return x == 0 ? 1 : asinl(std::min(x, 1.0L)) / x; }

// ∫₀^{π/2} √(a² sin²φ + b² cos²φ) dφ: a quarter of the perimeter by Gauss's
// and Kummer's series on the arithmetic-geometric mean, which gains digits
// quadratically, P = 2π/M(a, b) · (a² − Σ 2ⁿ⁻¹ cₙ²) with a ≥ b.
long double QuarterLength(long double a, long double b) {
  long double big = std::max(a, b), small = std::min(a, b);
  if (small == 0)
    return big;
  const long double major = big;
  long double sum = (big * big - small * small) / 2; // 2⁻¹ c₀²
  long double weight = 1;                          // 2ⁿ⁻¹ for cₙ, n ≥ 1
  for (int n = 0; n < 64; ++n) {
    const long double c = (big - small) / 2;
    const long double nextBig = (big + small) / 2;
    small = sqrtl(big * small);
    big = nextBig;
    sum += weight * c * c;
    weight *= 2;
    if (c <= big * 1e-19L)
      break;
  }
  return Pi / (2 * big) * (major * major - sum);
}

} // namespace

TQuarterEllipse QuarterEllipse(long double a, long double b) {
  TQuarterEllipse arc;
  arc.Length = QuarterLength(a, b);
  // u = a·cos φ along s; with v = sin φ, ∫u ds = a ∫₀¹ √(b² + (a² − b²)v²) dv.
  if (a > b) {
    const long double k = sqrtl(a * a - b * b);
    arc.WidthMoment = a * (a + (b == 0 ? 0 : b * AsinhOverX(k / b))) / 2;
  } else if (b > 0) {
    const long double m = sqrtl(b * b - a * a);
    arc.WidthMoment = a * (a + b * AsinOverX(m / b)) / 2;
  }
  // At the normal's direction θ, u = a² cos θ / √(a² cos²θ + b² sin²θ);
  // with v = sin θ, ∫u dθ = a² ∫₀¹ dv / √(a² + (b² − a²)v²).
  if (a == 0) {
    arc.WidthTurn = 0;
  } else if (b > a) {
    arc.WidthTurn = a * AsinhOverX(sqrtl(b * b - a * a) / a);
  } else {
    arc.WidthTurn = a * AsinOverX(sqrtl(a * a - b * b) / a);
  }
  return arc;
}

} // namespace torotare::design
