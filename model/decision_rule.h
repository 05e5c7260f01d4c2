#pragma once

#include "model/draw_budget.h"
#include "model/water_draw.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace torotare {

// How a water draw's deviations are judged against the allowed deviation,
// ILAC-G8:09/2019:
enum class TDecisionRule {
  // Simple acceptance (4.2.1): pass when |deviation| ≤ allowed.
  Simple,
  // Guarded acceptance with w = U (4.2.2): pass when |deviation| + U ≤
  // allowed, fail when |deviation| − U > allowed, conditional between.
  Guarded,
};

enum class TVerdict {
  Pass,
  Conditional,  // guarded: within the allowed deviation, but not by U
  Fail,
  CannotDecide, // as many points as fitted parameters: the fit passes through them
  NotThisTank,  // K or δ beyond what a tank made to its drawing can have
};

// A fit beyond these is not of the tank drawn (a wrong file, a wrong model,
// a gauge read in the wrong unit): a tank made to its drawing is within a few
// tenths of a per cent of its volume and a gauge within a few mm of its zero.
inline constexpr double MaxPlausibleFactorDeviation = 0.05; // |K − 1|
inline constexpr double MaxPlausibleOffsetMm = 10;          // |δ|

struct TPointVerdict {
  std::size_t Point = 0;         // index into the fit's Points
  double DeviationPercent = 0;   // the residual, % of the measured litres
  double UncertaintyPercent = 0; // U of the fitted litres at its level, % of the measured
  TVerdict Verdict = TVerdict::Pass;
};

struct TDrawVerdict {
  TVerdict Verdict = TVerdict::Pass; // the worst of the points', or the fit's own
  TDecisionRule Rule = TDecisionRule::Simple;
  double AllowedPercent = DefaultMaxDeviationPercent;
  bool FactorImplausible = false, OffsetImplausible = false;
  std::size_t DegreesOfFreedom = 0;
  std::vector<TPointVerdict> Points; // the usable points, in order
};

// Judges `fit` by `rule`, each point's U from `uncertainty` (none: U = 0,
// where the guarded rule is the simple one). NotThisTank before
// CannotDecide before the points' verdicts.
TDrawVerdict JudgeWaterDraw(const TWaterDrawFit& fit, TDecisionRule rule,
                            const TWaterDrawUncertainty* uncertainty = nullptr);

// The rule in one English paragraph, for a certificate: what passes, with
// the allowed deviation and the plausibility bounds.
std::string DecisionRuleText(TDecisionRule rule, double allowedPercent);
std::string_view VerdictName(TVerdict verdict);

} // namespace torotare
