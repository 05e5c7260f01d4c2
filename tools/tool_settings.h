#pragma once

#include "model/fill_level.h"
#include "model/float_gauge.h"
#include "model/uncertainty.h"
#include "model/units.h"
#include "model/water_draw.h"

#include <QObject>

#include <optional>
#include <string>

class QSettings;

namespace torotare::tools {

// What the tank maker's tools take beside the tank itself, the same for all
// of them: the certificate's dialog and the mounting dialog edit it, every
// tool reads it, and it is kept between runs. Lengths in mm, angles in
// degrees, temperatures in °C; an empty optional is a setting not given,
// as an option left off the command line.
struct TToolSettings {
  // The certificate
  std::string Serial;
  double FillLimitPercent = torotare::FillLimitPercent;
  TUnits Units;
  TTolerances Tolerances;
  double ReferenceTemperatureC = 20;
  std::optional<double> TemperatureC; // none: the table at the reference temperature
  double ShellExpansionPerK = 12e-6;
  std::string WaterDrawPath;          // none when empty
  double MaxDeviationPercent = DefaultMaxDeviationPercent;

  // The tank as mounted and gauged
  double TiltDeg = 0;
  double TiltTowardDeg = 0;
  std::optional<double> GaugeRadiusMm; // none: the middle of the ring's width
  std::optional<double> StopHeightMm;  // none: the fill limit's level on the level tank
  int TiltRangeDeg = 10;
  std::optional<TFloatArm> FloatArm;
  double FloatStepDeg = DefaultFloatStepDeg;
  std::optional<TSenderOhms> SenderOhms;

  bool operator==(const TToolSettings& other) const;
};

// The settings as `store` keeps them; a value missing or unreadable there
// takes its default, so that a file from another version never fails.
TToolSettings ReadToolSettings(const QSettings& store);
void WriteToolSettings(QSettings& store, const TToolSettings& settings);

// The one copy of the settings that the tools share, kept in the user's
// settings (QSettings) between runs.
class TToolSettingsStore final : public QObject {
  Q_OBJECT

public:
  explicit TToolSettingsStore(QObject* parent = nullptr);

  const TToolSettings& Settings() const { return Current; }
  // Keeps `settings` and tells every tool, when they differ from the present ones.
  void Set(const TToolSettings& settings);

signals:
  void Changed(const TToolSettings& settings);

private:
  TToolSettings Current;
};

} // namespace torotare::tools
