#include "model/calibration.h"

#include "model/errors.h"
#include "model/float_guard.h"

#include <cmath>
#include <limits>

namespace torotare {

double ShellFactorOf(const TCalibration& calibration) {
  return calibration.TemperatureC ? ShellVolumeFactor(calibration.Shell, *calibration.TemperatureC) : 1.0;
}

double CalibratedVolumeFactor(const TCalibration& calibration) {
  // Each factor multiplied in only when present, so that a table with
  // neither keeps the factor 1 exactly and stays the drawing's table.
  double factor = calibration.WaterDraw ? calibration.WaterDraw->VolumeFactor : 1.0;
  if (calibration.TemperatureC)
    factor = static_cast<double>(static_cast<long double>(factor) * ShellFactorOf(calibration));
  return factor;
}

TVolumeCurve CalibratedCurve(const TCavityProfile& profile, const TCalibration& calibration) {
  TVolumeCurve curve = LevelCurve(profile);
  curve.VolumeFactor = CalibratedVolumeFactor(calibration);
  if (calibration.WaterDraw)
    curve.ZeroOffsetMm = calibration.WaterDraw->ZeroOffsetMm;
  return curve;
}

TVolumeCurve CalibratedCurve(const TCavityProfile& profile, const TCalibration& calibration,
                             const std::optional<TMounting>& mounting) {
  TVolumeCurve curve = CalibratedCurve(profile, calibration);
  if (mounting)
    curve.Mounting = SettingOf(profile, *mounting);
  return curve;
}

double StatedVolumeFactor(double factor) {
  return static_cast<double>(roundl(static_cast<long double>(factor) * 100000) / 100000);
}

double StatedFitVolume(double litres, TVolumeUnit unit) {
  const long double volume =
      unit == TVolumeUnit::Litre ? static_cast<long double>(litres) : Mm3ToVolume(litres * 1e6L, unit);
  return static_cast<double>(roundl(volume * 1000) / 1000);
}

std::int64_t UncertaintyMillilitres(double litres) {
  const long double millilitres = static_cast<long double>(litres) * 1000;
  if (!(millilitres >= 0) || millilitres >= static_cast<long double>(std::numeric_limits<std::int64_t>::max()))
    throw EInvalidOp();
  // A hair below a whole number is that number: litres × 1000 of 0.315 l
  // must not become 316 ml through the binary value of 0.315.
  return static_cast<std::int64_t>(ceill(millilitres * (1 - 1e-12L)));
}

TTableUncertainty::TTableUncertainty(const TTank& tank, const TCalibration& calibration,
                                     const std::optional<TMounting>& mounting)
    : Propagation(tank, calibration.Tolerances, mounting), Factor(CalibratedVolumeFactor(calibration)),
      OffsetMm(calibration.WaterDraw ? calibration.WaterDraw->ZeroOffsetMm : 0) {}

TVolumeUncertainty TTableUncertainty::Scaled(TVolumeUncertainty u) const {
  if (Factor == 1)
    return u;
  u.ExpandedLitres *= Factor;
  u.WorstCaseLitres *= Factor;
  u.LitresPerMm.OuterDiameter *= Factor;
  u.LitresPerMm.InnerDiameter *= Factor;
  u.LitresPerMm.OverallHeight *= Factor;
  u.LitresPerMm.WallThickness *= Factor;
  return u;
}

TVolumeUncertainty TTableUncertainty::AtReading(double levelMm) const {
  const double level = OffsetMm == 0 ? levelMm : static_cast<double>(static_cast<long double>(levelMm) + OffsetMm);
  return Scaled(Propagation.AtLevel(level));
}

TVolumeUncertainty TTableUncertainty::OfTotal() const { return Scaled(Propagation.OfTotal()); }

} // namespace torotare
