#include "tools/run_settings.h"

#include <QSettings>
#include <QVariant>

#include <cmath>
#include <type_traits>

namespace torotare::tools {

namespace {

using run::TRun;

constexpr TSettingKey Keys[] = {
    {.Key = "certificate/serial", .Target = &TRun::Serial},
    {.Key = "certificate/fillLimit", .Target = &TRun::FillLimitPercent},
    {.Key = "units/length",
     .Target = TChoiceKey{3, [](const TRun& r) { return static_cast<int>(r.Numbers.Units.Length); },
                [](TRun& r, int i) { r.Numbers.Units.Length = static_cast<TLengthUnit>(i); }}},
    {.Key = "units/volume",
     .Target = TChoiceKey{4, [](const TRun& r) { return static_cast<int>(r.Numbers.Units.Volume); },
                [](TRun& r, int i) { r.Numbers.Units.Volume = static_cast<TVolumeUnit>(i); }}},
    {.Key = "certificate/tolOuter", .Target = &TRun::TolOuterMm},
    {.Key = "certificate/tolInner", .Target = &TRun::TolInnerMm},
    {.Key = "certificate/tolHeight", .Target = &TRun::TolHeightMm},
    {.Key = "certificate/tolWall", .Target = &TRun::TolWallMm},
    {.Key = "certificate/referenceTemperature", .Target = &TRun::ReferenceTemperatureC},
    {.Key = "certificate/temperature", .Target = &TRun::TemperatureC},
    {.Key = "certificate/shellExpansion", .Target = &TRun::ShellExpansionPerK},
    {.Key = "certificate/waterDraw", .Target = &TRun::WaterDrawPath},
    {.Key = "certificate/maxDeviation", .Target = &TRun::MaxDeviationPercent},
    {.Key = "mounting/tilt", .Target = &TRun::TiltDeg, .ZeroIsNone = true},
    {.Key = "mounting/tiltToward", .Target = &TRun::TiltTowardDeg},
    {.Key = "mounting/gaugeAt", .Target = &TRun::GaugeRadiusMm},
    {.Key = "mounting/stopHeight", .Target = &TRun::StopHeightMm},
    {.Key = "mounting/tiltRange", .Target = &TRun::TiltRangeDeg},
    {.Key = "mounting/floatPivot", .Target = &TRun::FloatPivotMm},
    {.Key = "mounting/floatArm", .Target = &TRun::FloatArmMm},
    {.Key = "mounting/floatStep", .Target = &TRun::FloatStepDeg},
    {.Key = "mounting/senderOhmsLow", .Target = &TRun::SenderOhms, .SecondKey = "mounting/senderOhmsHigh"},
};

QString KeyText(std::string_view key) { return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())); }

// A number the store holds, or nothing where it holds none that reads.
std::optional<double> Number(const QSettings& store, std::string_view key) {
  const QVariant value = store.value(KeyText(key));
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!value.isValid() || !ok || !std::isfinite(number))
    return std::nullopt;
  return number;
}

void PutNumber(QSettings& store, std::string_view key, const std::optional<double>& value) {
  if (value)
    store.setValue(KeyText(key), *value);
  else
    store.remove(KeyText(key));
}

} // namespace

std::span<const TSettingKey> SettingKeys() { return Keys; }

run::TRun ReadRunSettings(const QSettings& store, run::TRun run) {
  for (const TSettingKey& key : Keys)
    std::visit(
        [&](auto target) {
          using T = decltype(target);
          if constexpr (std::is_same_v<T, std::string TRun::*>) {
            if (const QVariant value = store.value(KeyText(key.Key)); value.isValid())
              run.*target = value.toString().toStdString();
          } else if constexpr (std::is_same_v<T, double TRun::*>) {
            run.*target = Number(store, key.Key).value_or(run.*target);
          } else if constexpr (std::is_same_v<T, int TRun::*>) {
            if (const std::optional<double> number = Number(store, key.Key); number && *number == std::floor(*number) &&
                                                                               std::abs(*number) < 1e9)
              run.*target = static_cast<int>(*number);
          } else if constexpr (std::is_same_v<T, std::optional<double> TRun::*>) {
            const std::optional<double> number = Number(store, key.Key);
            run.*target = number && key.ZeroIsNone && *number == 0 ? std::nullopt : number;
          } else if constexpr (std::is_same_v<T, std::optional<TSenderOhms> TRun::*>) {
            const std::optional<double> low = Number(store, key.Key), high = Number(store, key.SecondKey);
            run.*target = low && high ? std::optional(TSenderOhms{*low, *high}) : std::nullopt;
          } else if constexpr (std::is_same_v<T, TChoiceKey>) {
            bool ok = false;
            const int index = store.value(KeyText(key.Key)).toInt(&ok);
            if (ok && index >= 0 && index < target.Count)
              target.Set(run, index);
          }
        },
        key.Target);
  return run;
}

void WriteRunSettings(QSettings& store, const run::TRun& run) {
  for (const TSettingKey& key : Keys)
    std::visit(
        [&](auto target) {
          using T = decltype(target);
          if constexpr (std::is_same_v<T, std::string TRun::*>) {
            store.setValue(KeyText(key.Key), QString::fromStdString(run.*target));
          } else if constexpr (std::is_same_v<T, double TRun::*> || std::is_same_v<T, int TRun::*>) {
            store.setValue(KeyText(key.Key), run.*target);
          } else if constexpr (std::is_same_v<T, std::optional<double> TRun::*>) {
            PutNumber(store, key.Key, run.*target);
          } else if constexpr (std::is_same_v<T, std::optional<TSenderOhms> TRun::*>) {
            const std::optional<TSenderOhms>& ohms = run.*target;
            PutNumber(store, key.Key, ohms ? std::optional(ohms->AtLowest) : std::nullopt);
            PutNumber(store, key.SecondKey, ohms ? std::optional(ohms->AtHighest) : std::nullopt);
          } else if constexpr (std::is_same_v<T, TChoiceKey>) {
            store.setValue(KeyText(key.Key), target.Get(run));
          }
        },
        key.Target);
}

bool SameSettings(const run::TRun& a, const run::TRun& b) {
  for (const TSettingKey& key : Keys) {
    const bool same = std::visit(
        [&](auto target) {
          using T = decltype(target);
          if constexpr (std::is_same_v<T, TChoiceKey>)
            return target.Get(a) == target.Get(b);
          else if constexpr (std::is_same_v<T, std::optional<TSenderOhms> TRun::*>)
            return (a.*target).has_value() == (b.*target).has_value() &&
                   (!(a.*target) || ((a.*target)->AtLowest == (b.*target)->AtLowest &&
                                     (a.*target)->AtHighest == (b.*target)->AtHighest));
          else
            return a.*target == b.*target;
        },
        key.Target);
    if (!same)
      return false;
  }
  return true;
}

// ~/.config/torotare/torotare.conf on Linux, whatever the program file is called.
namespace {
constexpr const char* SettingsOwner = "torotare";
constexpr const char* SettingsName = "torotare";
} // namespace

TRunStore::TRunStore(TNumberFormat numbers, QObject* parent) : QObject(parent) {
  run::TRun defaults;
  defaults.Numbers = std::move(numbers);
  const QSettings store(SettingsOwner, SettingsName);
  Current = ReadRunSettings(store, std::move(defaults));
}

void TRunStore::Set(const run::TRun& settings) {
  if (SameSettings(settings, Current))
    return;
  Current = settings;
  QSettings store(SettingsOwner, SettingsName);
  WriteRunSettings(store, Current);
  emit Changed(Current);
}

} // namespace torotare::tools
