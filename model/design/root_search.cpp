#include "model/design/root_search.h"

#include <algorithm>
#include <cmath>

namespace torotare::design {

namespace {

// Local extremes refined besides the least and the most: the shape's volume
// turns once, and a root pair hidden between two samples sits at a turn.
constexpr int MaxTurnsRefined = 6;

// Golden-section steps: 0.618⁹⁰ is below 10⁻¹⁸ of the bracket.
constexpr int GoldenSteps = 90;

long double Tolerance(long double a, long double b) {
  return 4e-18L * std::max(fabsl(a), fabsl(b)) + 1e-300L;
}

// The extreme of f between a sample's neighbours, or the sample itself when
// it is better than the search's result.
TSample Refined(const TFunction& f, const std::vector<TSample>& samples, std::size_t i, bool most) {
  const TSample& s = samples[i];
  if (i == 0 || i + 1 == samples.size())
    return s;
  const TFunction g = most ? TFunction([&](long double x) { return -f(x); }) : f;
  TSample found = GoldenLeast(g, samples[i - 1].X, samples[i + 1].X);
  if (most)
    found.Value = -found.Value;
  return (most ? found.Value > s.Value : found.Value < s.Value) ? found : s;
}

void Insert(std::vector<TSample>& samples, const TSample& s) {
  const auto at = std::lower_bound(samples.begin(), samples.end(), s.X,
                                   [](const TSample& a, long double x) { return a.X < x; });
  if (at != samples.end() && at->X == s.X)
    *at = s;
  else
    samples.insert(at, s);
}

} // namespace

TSampledFunction SampleAcross(const TFunction& f, long double low, long double high, int count, long double also) {
  TSampledFunction sampled;
  std::vector<TSample>& samples = sampled.Samples;
  samples.reserve(count + 2 + 2 + MaxTurnsRefined);
  for (int i = 0; i <= count; ++i) {
    const long double x = i == count ? high : low + (high - low) * i / count;
    if (samples.empty() || x > samples.back().X)
      samples.push_back({x, f(x)});
  }
  if (also >= low && also <= high)
    Insert(samples, {also, f(also)});

  std::size_t least = 0, most = 0;
  std::vector<std::size_t> turns;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i].Value < samples[least].Value)
      least = i;
    if (samples[i].Value > samples[most].Value)
      most = i;
    if (i > 0 && i + 1 < samples.size()) {
      const long double v = samples[i].Value, before = samples[i - 1].Value, after = samples[i + 1].Value;
      if ((v < before && v < after) || (v > before && v > after))
        turns.push_back(i);
    }
  }
  std::erase_if(turns, [&](std::size_t i) { return i == least || i == most; });
  std::sort(turns.begin(), turns.end(),
            [&](std::size_t a, std::size_t b) { return fabsl(samples[a].Value) < fabsl(samples[b].Value); });
  if (turns.size() > MaxTurnsRefined)
    turns.resize(MaxTurnsRefined);

  std::vector<TSample> refined = {Refined(f, samples, least, false), Refined(f, samples, most, true)};
  for (std::size_t i : turns)
    refined.push_back(Refined(f, samples, i, samples[i].Value > samples[i - 1].Value));
  sampled.Least = refined[0];
  sampled.Most = refined[1];
  for (const TSample& s : refined)
    Insert(samples, s);
  return sampled;
}

std::vector<long double> RootsOf(const TFunction& f, const TSampledFunction& sampled, long double reach) {
  const std::vector<TSample>& samples = sampled.Samples;
  std::vector<long double> roots;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const TSample& s = samples[i];
    if (s.Value == 0) {
      roots.push_back(s.X);
      continue;
    }
    if (i + 1 < samples.size()) {
      const TSample& next = samples[i + 1];
      if (next.Value != 0 && (s.Value < 0) != (next.Value < 0))
        roots.push_back(BrentRoot(f, s.X, next.X, s.Value, next.Value));
    }
  }
  // No change of side: the target lies beyond the samples, but those within
  // `reach` of it (the extreme, or a stretch that holds one volume) meet it.
  if (roots.empty())
    for (const TSample& s : samples)
      if (fabsl(s.Value) <= reach)
        roots.push_back(s.X);
  return roots;
}

// Brent's zeroin: inverse quadratic interpolation or the secant where they
// keep inside the bracket and shrink it fast enough, bisection otherwise.
long double BrentRoot(const TFunction& f, long double a, long double b, long double fa, long double fb) {
  long double c = a, fc = fa, d = b - a, e = d;
  for (int iteration = 0; iteration < 200; ++iteration) {
    if ((fb > 0) == (fc > 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (fabsl(fc) < fabsl(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const long double tolerance = Tolerance(b, c);
    const long double half = (c - b) / 2;
    if (fabsl(half) <= tolerance || fb == 0)
      return b;
    if (fabsl(e) >= tolerance && fabsl(fa) > fabsl(fb)) {
      long double p, q;
      const long double s = fb / fa;
      if (a == c) {
        p = 2 * half * s;
        q = 1 - s;
      } else {
        const long double qa = fa / fc, r = fb / fc;
        p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
        q = (qa - 1) * (r - 1) * (s - 1);
      }
      if (p > 0)
        q = -q;
      else
        p = -p;
      if (2 * p < std::min(3 * half * q - fabsl(tolerance * q), fabsl(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = half;
        e = d;
      }
    } else {
      d = half;
      e = d;
    }
    a = b;
    fa = fb;
    b += fabsl(d) > tolerance ? d : (half > 0 ? tolerance : -tolerance);
    fb = f(b);
  }
  return b;
}

TSample GoldenLeast(const TFunction& f, long double a, long double b) {
  const long double ratio = (sqrtl(5) - 1) / 2;
  const long double lowEnd = a, highEnd = b;
  long double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
  long double f1 = f(x1), f2 = f(x2);
  for (int step = 0; step < GoldenSteps && b - a > Tolerance(a, b); ++step) {
    if (f1 <= f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - ratio * (b - a);
      f1 = f(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + ratio * (b - a);
      f2 = f(x2);
    }
  }
  TSample best = f1 <= f2 ? TSample{x1, f1} : TSample{x2, f2};
  for (long double end : {lowEnd, highEnd}) {
    const long double v = f(end);
    if (v < best.Value)
      best = {end, v};
  }
  return best;
}

} // namespace torotare::design
