#include "model/decision_rule.h"

#include "model/number_text.h"

#include <cmath>
#include <string>

namespace torotare {

TDrawVerdict JudgeWaterDraw(const TWaterDrawFit& fit, TDecisionRule rule, const TWaterDrawUncertainty* uncertainty) {
  TDrawVerdict verdict;
  verdict.Rule = rule;
  verdict.AllowedPercent = fit.MaxDeviationPercent;
  verdict.DegreesOfFreedom = fit.UsedPoints > fit.FittedParameters ? fit.UsedPoints - fit.FittedParameters : 0;
  verdict.FactorImplausible = !(std::fabs(fit.VolumeFactor - 1) <= MaxPlausibleFactorDeviation);
  verdict.OffsetImplausible = !(std::fabs(fit.ZeroOffsetMm) <= MaxPlausibleOffsetMm);

  int worst = 0; // Pass, Conditional, Fail
  for (std::size_t i = 0; i < fit.Points.size(); ++i) {
    const TWaterDrawResidual& point = fit.Points[i];
    if (!point.ResidualPercent)
      continue;
    TPointVerdict p;
    p.Point = i;
    p.DeviationPercent = *point.ResidualPercent;
    if (uncertainty)
      p.UncertaintyPercent = 100 * uncertainty->AtReading(point.LevelMm).ExpandedLitres / point.MeasuredLitres;
    const double deviation = std::fabs(p.DeviationPercent), allowed = verdict.AllowedPercent;
    if (rule == TDecisionRule::Simple)
      p.Verdict = deviation <= allowed ? TVerdict::Pass : TVerdict::Fail;
    else if (deviation + p.UncertaintyPercent <= allowed)
      p.Verdict = TVerdict::Pass;
    else if (deviation - p.UncertaintyPercent > allowed)
      p.Verdict = TVerdict::Fail;
    else
      p.Verdict = TVerdict::Conditional;
    worst = std::max(worst, p.Verdict == TVerdict::Pass ? 0 : p.Verdict == TVerdict::Conditional ? 1 : 2);
    verdict.Points.push_back(p);
  }
  verdict.Verdict = worst == 0 ? TVerdict::Pass : worst == 1 ? TVerdict::Conditional : TVerdict::Fail;
  if (verdict.DegreesOfFreedom == 0)
    verdict.Verdict = TVerdict::CannotDecide;
  if (verdict.FactorImplausible || verdict.OffsetImplausible)
    verdict.Verdict = TVerdict::NotThisTank;
  return verdict;
}

std::string DecisionRuleText(TDecisionRule rule, double allowedPercent) {
  const std::string allowed = FloatToStr(allowedPercent, ".") + " %";
  std::string text =
      rule == TDecisionRule::Simple
          ? "Decision rule: simple acceptance (ILAC-G8:09/2019, 4.2.1): a point passes when its deviation from the "
            "fitted tank is within ±" +
                allowed + " of its volume, whatever its uncertainty."
          : "Decision rule: guarded acceptance with a guard band of U (ILAC-G8:09/2019, 4.2.2): a point passes when "
            "its deviation and its expanded uncertainty together stay within ±" +
                allowed + ", fails when its deviation exceeds it by more than U, and is conditional between.";
  text += " The draw is judged only with more points than fitted parameters, and a fit whose volume factor lies "
          "more than 5 % from 1 or whose zero offset exceeds 10 mm is not of this tank.";
  return text;
}

std::string_view VerdictName(TVerdict verdict) {
  switch (verdict) {
  case TVerdict::Pass: return "pass";
  case TVerdict::Conditional: return "conditional";
  case TVerdict::Fail: return "fail";
  case TVerdict::CannotDecide: return "cannot decide";
  case TVerdict::NotThisTank: return "not this tank";
  }
  return {};
}

} // namespace torotare
