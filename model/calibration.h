#pragma once

#include "model/mounting.h"
#include "model/profile.h"
#include "model/shell_expansion.h"
#include "model/tank.h"
#include "model/uncertainty.h"
#include "model/units.h"
#include "model/volume_curve.h"
#include "model/water_draw.h"

#include <cstdint>
#include <optional>

namespace torotare {

// How a tank's table is stated: the drawing's tolerances it carries, the
// temperature of its shell, and the water draw it was fitted to. The command
// line, the certificate and the product line build their tables from this
// and the tank, through CalibratedCurve and TTableUncertainty, so that the
// three agree figure for figure.
struct TCalibration {
  TTolerances Tolerances;
  TShellExpansion Shell;
  std::optional<double> TemperatureC;     // the shell's; none: the reference temperature
  std::optional<TWaterDrawFit> WaterDraw; // none: calculated from the dimensions alone
};

// V(T)/V(T_ref) of the shell (see ShellVolumeFactor); 1 without a
// temperature. Raises as ShellVolumeFactor.
double ShellFactorOf(const TCalibration& calibration);

// K times the shell's factor: what every volume of the calibrated table is
// scaled by. Raises as ShellFactorOf.
double CalibratedVolumeFactor(const TCalibration& calibration);

// The table's curve: the cavity scaled by the water draw's K and the shell's
// factor, read on a gauge offset by the water draw's δ. With nothing set, the
// plain curve of `profile` (bit for bit the drawing's table).
TVolumeCurve CalibratedCurve(const TCavityProfile& profile, const TCalibration& calibration);

// The same tank as `mounting` mounts it: the one curve of a table that is
// both calibrated and mounted. A water draw's δ is the offset of the gauge
// the laboratory read on the level tank; the command line does not pair a
// water draw with a tilt. Raises as SettingOf.
TVolumeCurve CalibratedCurve(const TCavityProfile& profile, const TCalibration& calibration,
                             const std::optional<TMounting>& mounting);

// A water draw's K as the fit's report and the certificate state it: to
// 0.00001, a hundredth of the millilitre in a 45 litre tank's total and well
// below any tank's deviations. Its δ is stated to 0.01 mm, as every level
// (RoundToHundredth).
double StatedVolumeFactor(double factor);

// A fit's litres (measured, fitted, a residual) as its report and the
// certificate state them: to 0.001 of `unit`, the millilitre in litres,
// halves away from zero on either side of it (a residual of −1.5 ml reads
// as −0.002 l, as +1.5 ml reads 0.002).
double StatedFitVolume(double litres, TVolumeUnit unit);

// An expanded uncertainty as the tables state it: whole millilitres, rounded
// up, so that a stated uncertainty is never less than the computed one (the
// table's own resolution is a millilitre). Raises EInvalidOp for a negative
// value, a NaN or one beyond the 64-bit range.
std::int64_t UncertaintyMillilitres(double litres);

// The uncertainty of every reading of a calibrated table from its tolerances:
// the propagation of TUncertaintyPropagation at the level the reading stands
// for (reading + δ), scaled as the volumes are (K times the shell's factor).
class TTableUncertainty {
public:
  // With a mounting, the uncertainty of the tank as mounted (the
  // readings those of its gauge). Raises what TUncertaintyPropagation and
  // ShellFactorOf raise.
  TTableUncertainty(const TTank& tank, const TCalibration& calibration,
                    const std::optional<TMounting>& mounting = std::nullopt);

  TVolumeUncertainty AtReading(double levelMm) const;
  TVolumeUncertainty OfTotal() const;

private:
  TVolumeUncertainty Scaled(TVolumeUncertainty u) const;

  TUncertaintyPropagation Propagation;
  double Factor = 1;
  double OffsetMm = 0;
};

} // namespace torotare
