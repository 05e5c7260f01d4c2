#include "run/assembly.h"

#include "model/mounting.h"

namespace torotare::run {

TAssembly::TAssembly(TRun run, std::shared_ptr<TWaterDrawFiles> waterDraws)
    : Described(std::move(run)),
      WaterDraws(waterDraws ? std::move(waterDraws) : std::make_shared<TWaterDrawFiles>()),
      Cavity(ProfileOf(Described.Tank)) {}

const TCalibration& TAssembly::Calibration() const {
  return Calibrated.Get([this] {
    TCalibration calibration;
    calibration.Tolerances = Described.Tolerances();
    calibration.Shell = Described.Shell();
    calibration.TemperatureC = Described.TemperatureC;
    (void)ShellFactorOf(calibration); // refused now, before any file is read
    if (!Described.WaterDrawPath.empty())
      calibration.WaterDraw = WaterDraws->Fit(Described.WaterDrawPath, Described.Numbers, Cavity,
                                              Described.MaxDeviation());
    return calibration;
  });
}

const TTiltSetting& TAssembly::Setting() const {
  return Mounted.Get(
      [this] { return SettingOf(Cavity, Described.Mounting().value_or(TMounting{0, 0, Described.GaugeRadiusMm})); });
}

const TVolumeCurve& TAssembly::Curve() const {
  return Volumes.Get([this] {
    // CalibratedCurve(profile, calibration, mounting), the mounting's setting
    // the run's own.
    TVolumeCurve curve = CalibratedCurve(Cavity, Calibration());
    if (Described.Mounting())
      curve.Mounting = Setting();
    return curve;
  });
}

const std::shared_ptr<const TTableUncertainty>& TAssembly::SharedUncertainty() const {
  return Uncertain.Get([this] {
    std::shared_ptr<const TTableUncertainty> made;
    if (Calibration().Tolerances.Any())
      made = std::make_shared<const TTableUncertainty>(Described.Tank, Calibration(), Described.Mounting());
    return made;
  });
}

const TStopValveTable& TAssembly::StopValve() const {
  return Valve.Get([this] {
    return StopValveTable(Cavity, Described.GaugeRadiusMm.value_or(MidWidthRadius(Cavity)),
                          Described.StopHeightMm.value_or(DefaultStopHeight(Cavity, Described.FillLimitPercent)),
                          Described.TiltRangeDeg);
  });
}

const TFittedFloatGauge& TAssembly::Float() const {
  return FittedFloat.Get([this] {
    TFittedFloatGauge gauge;
    gauge.Setting = Setting();
    gauge.Arm.PivotMm = Described.FloatPivotMm.value_or(Cavity.Height / 2);
    gauge.Arm.ArmMm = Described.FloatArmMm.value_or(0);
    gauge.StepDeg = Described.FloatStepDeg;
    gauge.Sender = Described.SenderOhms;
    gauge.Gauge =
        FloatGauge(Cavity, gauge.Setting, gauge.Arm, gauge.StepDeg, Described.FillLimitPercent, gauge.Sender);
    return gauge;
  });
}

const TSenderTable& TAssembly::Points() const {
  return SenderPoints.Get([this] { return OptimalSenderTable(Cavity, Described.PointCount, Units()); });
}

const TFillLevel& TAssembly::FillLimit() const {
  return Limit.Get([this] { return FillLevelAtPercent(Curve(), Described.FillLimitPercent); });
}

const TOffScale& TAssembly::OffScale() const {
  return OffTheScale.Get([this] { return torotare::OffScale(Curve()); });
}

const std::vector<TCurvePoint>& TAssembly::CurvePoints() const {
  return Drawn.Get([this] { return MakeCalibrationCurve(Curve()); });
}

double TAssembly::NameplateTotalMm3() const {
  return Nameplate.Get([this] {
    // The tank at the reference temperature, whatever temperature its table
    // is made for, and whatever its mounting.
    TCalibration atReference = Calibration();
    atReference.TemperatureC.reset();
    return CurveTotalMm3(CalibratedCurve(Cavity, atReference));
  });
}

} // namespace torotare::run
