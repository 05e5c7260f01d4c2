#include "run/run.h"

#include "model/water_draw.h"

namespace torotare::run {

TTolerances TRun::Tolerances() const { return {TolOuterMm, TolInnerMm, TolHeightMm, TolWallMm}; }

void TRun::SetTolerances(const TTolerances& tolerances) {
  TolOuterMm = tolerances.OuterDiameterMm;
  TolInnerMm = tolerances.InnerDiameterMm;
  TolHeightMm = tolerances.OverallHeightMm;
  TolWallMm = tolerances.WallThicknessMm;
}

TShellExpansion TRun::Shell() const {
  TShellExpansion shell;
  if (ReferenceTemperatureC)
    shell.ReferenceTemperatureC = *ReferenceTemperatureC;
  if (ShellExpansionPerK)
    shell.LinearExpansionPerK = *ShellExpansionPerK;
  return shell;
}

double TRun::MaxDeviation() const { return MaxDeviationPercent.value_or(DefaultMaxDeviationPercent); }

std::optional<TMounting> TRun::Mounting() const {
  if (!TiltDeg)
    return std::nullopt;
  return TMounting{*TiltDeg, TiltTowardDeg, GaugeRadiusMm};
}

bool TRun::PlainTable() const { return Numbers.Units == TUnits{} && !DensityKgPerL && !Tolerances().Any(); }

} // namespace torotare::run
