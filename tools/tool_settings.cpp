#include "tools/tool_settings.h"

#include <QSettings>
#include <QVariant>

#include <cmath>

namespace torotare::tools {

namespace {

// A number the store holds, or nothing where it holds none that reads.
std::optional<double> Number(const QSettings& store, const QString& key) {
  const QVariant value = store.value(key);
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!value.isValid() || !ok || !std::isfinite(number))
    return std::nullopt;
  return number;
}

double NumberOr(const QSettings& store, const QString& key, double fallback) {
  return Number(store, key).value_or(fallback);
}

void PutOptional(QSettings& store, const QString& key, const std::optional<double>& value) {
  if (value)
    store.setValue(key, *value);
  else
    store.remove(key);
}

template <class TEnum>
TEnum EnumOr(const QSettings& store, const QString& key, TEnum last, TEnum fallback) {
  bool ok = false;
  const int value = store.value(key).toInt(&ok);
  return ok && value >= 0 && value <= static_cast<int>(last) ? static_cast<TEnum>(value) : fallback;
}

// ~/.config/torotare/torotare.conf on Linux, whatever the program file is called.
constexpr const char* SettingsOwner = "torotare";
constexpr const char* SettingsName = "torotare";

} // namespace

bool TToolSettings::operator==(const TToolSettings& other) const {
  const auto arm = [](const std::optional<TFloatArm>& a) {
    return a ? std::optional(std::pair(a->PivotMm, a->ArmMm)) : std::nullopt;
  };
  const auto ohms = [](const std::optional<TSenderOhms>& o) {
    return o ? std::optional(std::pair(o->AtLowest, o->AtHighest)) : std::nullopt;
  };
  return Serial == other.Serial && FillLimitPercent == other.FillLimitPercent && Units == other.Units &&
         Tolerances == other.Tolerances && ReferenceTemperatureC == other.ReferenceTemperatureC &&
         TemperatureC == other.TemperatureC && ShellExpansionPerK == other.ShellExpansionPerK &&
         WaterDrawPath == other.WaterDrawPath && MaxDeviationPercent == other.MaxDeviationPercent &&
         TiltDeg == other.TiltDeg && TiltTowardDeg == other.TiltTowardDeg && GaugeRadiusMm == other.GaugeRadiusMm &&
         StopHeightMm == other.StopHeightMm && TiltRangeDeg == other.TiltRangeDeg &&
         arm(FloatArm) == arm(other.FloatArm) && FloatStepDeg == other.FloatStepDeg &&
         ohms(SenderOhms) == ohms(other.SenderOhms);
}

TToolSettings ReadToolSettings(const QSettings& store) {
  TToolSettings s;
  s.Serial = store.value("certificate/serial").toString().toStdString();
  s.FillLimitPercent = NumberOr(store, "certificate/fillLimit", s.FillLimitPercent);
  s.Units.Length = EnumOr(store, "units/length", TLengthUnit::Inch, s.Units.Length);
  s.Units.Volume = EnumOr(store, "units/volume", TVolumeUnit::ImperialGallon, s.Units.Volume);
  s.Tolerances.OuterDiameterMm = NumberOr(store, "certificate/tolOuter", 0);
  s.Tolerances.InnerDiameterMm = NumberOr(store, "certificate/tolInner", 0);
  s.Tolerances.OverallHeightMm = NumberOr(store, "certificate/tolHeight", 0);
  s.Tolerances.WallThicknessMm = NumberOr(store, "certificate/tolWall", 0);
  s.ReferenceTemperatureC = NumberOr(store, "certificate/referenceTemperature", s.ReferenceTemperatureC);
  s.TemperatureC = Number(store, "certificate/temperature");
  s.ShellExpansionPerK = NumberOr(store, "certificate/shellExpansion", s.ShellExpansionPerK);
  s.WaterDrawPath = store.value("certificate/waterDraw").toString().toStdString();
  s.MaxDeviationPercent = NumberOr(store, "certificate/maxDeviation", s.MaxDeviationPercent);

  s.TiltDeg = NumberOr(store, "mounting/tilt", 0);
  s.TiltTowardDeg = NumberOr(store, "mounting/tiltToward", 0);
  s.GaugeRadiusMm = Number(store, "mounting/gaugeAt");
  s.StopHeightMm = Number(store, "mounting/stopHeight");
  s.TiltRangeDeg = static_cast<int>(NumberOr(store, "mounting/tiltRange", s.TiltRangeDeg));
  const std::optional<double> pivot = Number(store, "mounting/floatPivot");
  const std::optional<double> arm = Number(store, "mounting/floatArm");
  if (pivot && arm)
    s.FloatArm = TFloatArm{*pivot, *arm};
  s.FloatStepDeg = NumberOr(store, "mounting/floatStep", s.FloatStepDeg);
  const std::optional<double> low = Number(store, "mounting/senderOhmsLow");
  const std::optional<double> high = Number(store, "mounting/senderOhmsHigh");
  if (low && high)
    s.SenderOhms = TSenderOhms{*low, *high};
  return s;
}

void WriteToolSettings(QSettings& store, const TToolSettings& s) {
  store.setValue("certificate/serial", QString::fromStdString(s.Serial));
  store.setValue("certificate/fillLimit", s.FillLimitPercent);
  store.setValue("units/length", static_cast<int>(s.Units.Length));
  store.setValue("units/volume", static_cast<int>(s.Units.Volume));
  store.setValue("certificate/tolOuter", s.Tolerances.OuterDiameterMm);
  store.setValue("certificate/tolInner", s.Tolerances.InnerDiameterMm);
  store.setValue("certificate/tolHeight", s.Tolerances.OverallHeightMm);
  store.setValue("certificate/tolWall", s.Tolerances.WallThicknessMm);
  store.setValue("certificate/referenceTemperature", s.ReferenceTemperatureC);
  PutOptional(store, "certificate/temperature", s.TemperatureC);
  store.setValue("certificate/shellExpansion", s.ShellExpansionPerK);
  store.setValue("certificate/waterDraw", QString::fromStdString(s.WaterDrawPath));
  store.setValue("certificate/maxDeviation", s.MaxDeviationPercent);

  store.setValue("mounting/tilt", s.TiltDeg);
  store.setValue("mounting/tiltToward", s.TiltTowardDeg);
  PutOptional(store, "mounting/gaugeAt", s.GaugeRadiusMm);
  PutOptional(store, "mounting/stopHeight", s.StopHeightMm);
  store.setValue("mounting/tiltRange", s.TiltRangeDeg);
  PutOptional(store, "mounting/floatPivot", s.FloatArm ? std::optional(s.FloatArm->PivotMm) : std::nullopt);
  PutOptional(store, "mounting/floatArm", s.FloatArm ? std::optional(s.FloatArm->ArmMm) : std::nullopt);
  store.setValue("mounting/floatStep", s.FloatStepDeg);
  PutOptional(store, "mounting/senderOhmsLow", s.SenderOhms ? std::optional(s.SenderOhms->AtLowest) : std::nullopt);
  PutOptional(store, "mounting/senderOhmsHigh", s.SenderOhms ? std::optional(s.SenderOhms->AtHighest) : std::nullopt);
}

TToolSettingsStore::TToolSettingsStore(QObject* parent) : QObject(parent) {
  const QSettings store(SettingsOwner, SettingsName);
  Current = ReadToolSettings(store);
}

void TToolSettingsStore::Set(const TToolSettings& settings) {
  if (settings == Current)
    return;
  Current = settings;
  QSettings store(SettingsOwner, SettingsName);
  WriteToolSettings(store, Current);
  emit Changed(Current);
}

} // namespace torotare::tools
