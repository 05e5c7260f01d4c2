#pragma once

#include <functional>
#include <vector>

namespace torotare::design {

// A function of one input the design searches: a volume less its target,
// a shell's steel. Each call builds a profile, so the searches count calls.
using TFunction = std::function<long double(long double)>;

struct TSample {
  long double X = 0;
  long double Value = 0;
};

// A function seen across a range: `count` equal steps from `low` to `high`
// and the point `also`, then the least and the most of those samples, and up
// to a few of the other local extremes (those nearest 0), each refined
// between its two neighbours and added to the samples. Samples are in rising
// X; Least and Most are the refined extremes.
struct TSampledFunction {
  std::vector<TSample> Samples;
  TSample Least;
  TSample Most;
};
TSampledFunction SampleAcross(const TFunction& f, long double low, long double high, int count, long double also);

// The roots of f among the samples: each sample at 0, and each change of
// sign between neighbours closed by Brent's method. With none, the least or
// the samples within `reach` of 0 (the least or the most among them).
std::vector<long double> RootsOf(const TFunction& f, const TSampledFunction& sampled, long double reach);

// Brent's method on [a, b], where f(a) and f(b) have opposite signs; to some
// 10⁻¹⁵ of the bracket's ends.
long double BrentRoot(const TFunction& f, long double a, long double b, long double fa, long double fb);

// The least of f on [a, b] by golden section, f taken to be unimodal there;
// with the ends, so that an extreme at an end is found exactly there.
TSample GoldenLeast(const TFunction& f, long double a, long double b);

} // namespace torotare::design
