#pragma once

// What a run makes of its description, each piece built once and handed to
// every table, lookup, note, picture and certificate of the run: nothing
// downstream builds them again. The profile is built with the assembly; the
// others when first asked for, so that a piece the run does not need costs
// nothing and a piece that fails (a water draw that does not read, a float
// arm too long) fails alone, the same way each time it is asked for.

#include "model/calibration.h"
#include "model/fill_level.h"
#include "model/float_gauge.h"
#include "model/profile.h"
#include "model/sender_points.h"
#include "model/stop_valve.h"
#include "model/uncertainty.h"
#include "model/volume_curve.h"
#include "run/run.h"
#include "run/water_draws.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace torotare::run {

// A piece built at most once: its value, or the failure that building it raised.
template <class T>
class TOnce {
public:
  const T& Get(const std::function<T()>& build) const {
    if (!Value && !Failure) {
      try {
        Value.emplace(build());
      } catch (...) {
        Failure = std::current_exception();
      }
    }
    if (Failure)
      std::rethrow_exception(Failure);
    return *Value;
  }

private:
  mutable std::optional<T> Value;
  mutable std::exception_ptr Failure;
};

class TAssembly {
public:
  // `waterDraws` reads the run's water-draw file; runs made one after
  // another share one, so that an unchanged file is read once. Raises what
  // ProfileOf raises for the tank.
  explicit TAssembly(TRun run, std::shared_ptr<TWaterDrawFiles> waterDraws = {});

  const TRun& Run() const { return Described; }
  const TNumberFormat& Numbers() const { return Described.Numbers; }
  const TUnits& Units() const { return Described.Numbers.Units; }

  // The cavity as drawn.
  const TCavityProfile& Profile() const { return Cavity; }
  // The tolerances, the shell's temperature (its law checked) and the water
  // draw read and fitted to the cavity. Raises line::EWaterDrawFileError for
  // the file, ECalibrationInput for what the shell's law refuses.
  const TCalibration& Calibration() const;
  // Where the gauge stands and how the tank leans: as mounted, or level with
  // the gauge where the run places it (the float's table needs its place
  // either way). Raises as SettingOf: ESettingOutOfRange for a gauge outside
  // the ring, EEmptyCavity for a cavity that holds nothing.
  const TTiltSetting& Setting() const;
  // The one curve every table and lookup reads: the cavity as calibrated and
  // mounted (CalibratedCurve). Raises as Calibration and, mounted, as Setting.
  const TVolumeCurve& Curve() const;
  // The uncertainty of every reading, with tolerances; none without. Raises
  // what TTableUncertainty raises.
  const TTableUncertainty* Uncertainty() const { return SharedUncertainty().get(); }
  // The same, for a table's rows that may be read after this assembly is gone.
  const std::shared_ptr<const TTableUncertainty>& SharedUncertainty() const;
  // The real fill limit: the stop height given or the level tank's fill
  // limit, the gauge given or mid-width. Raises as StopValveTable.
  const TStopValveTable& StopValve() const;
  // The float gauge on the tank as mounted, its pivot given or at mid-height;
  // the run has an arm. Raises as FloatGauge.
  const TFittedFloatGauge& Float() const;
  // A level sender's best points on the cavity as drawn. Raises as
  // OptimalSenderTable.
  const TSenderTable& Points() const;

  // From the curve: the fill limit's level and litres (raises EEmptyCavity
  // for a cavity that holds nothing, which still has a table), what the
  // gauge's scale leaves out, the curve's points as drawn, and the full tank
  // at the reference temperature, which the nameplate states.
  const TFillLevel& FillLimit() const;
  const TOffScale& OffScale() const;
  const std::vector<TCurvePoint>& CurvePoints() const;
  double NameplateTotalMm3() const;

private:
  TRun Described;
  std::shared_ptr<TWaterDrawFiles> WaterDraws;
  TCavityProfile Cavity;
  TOnce<TCalibration> Calibrated;
  TOnce<TTiltSetting> Mounted;
  TOnce<TVolumeCurve> Volumes;
  TOnce<std::shared_ptr<const TTableUncertainty>> Uncertain;
  TOnce<TStopValveTable> Valve;
  TOnce<TFittedFloatGauge> FittedFloat;
  TOnce<TSenderTable> SenderPoints;
  TOnce<TFillLevel> Limit;
  TOnce<TOffScale> OffTheScale;
  TOnce<std::vector<TCurvePoint>> Drawn;
  TOnce<double> Nameplate;
};

} // namespace torotare::run
