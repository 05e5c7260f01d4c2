#include "tools/mounting_dialog.h"

#include "run/assembly.h"
#include "tools/tool_fields.h"
#include "tools/tool_run.h"
#include "model/float_gauge.h"
#include "model/setting_errors.h"
#include "model/stop_valve.h"
#include "model/tilted_volume.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace torotare::tools {

TMountingDialog::TMountingDialog(const TTank& tank, TRunStore& store, QWidget* parent)
    : QDialog(parent), Tank(tank), Store(store), Numbers(store.Settings().Numbers) {
  setObjectName("MountingDialog");
  setWindowTitle(tr("Установка и поплавок"));
  const run::TRun& s = Store.Settings();
  const TCavityProfile profile = ProfileOf(tank);
  const auto text = [this](double value) { return NumberText(value, Numbers); };
  const auto optional = [&](const std::optional<double>& value) { return value ? text(*value) : QString(); };

  auto* layout = new QVBoxLayout(this);
  const auto group = [&](const QString& title) {
    auto* box = new QGroupBox(title, this);
    auto* form = new QFormLayout(box);
    layout->addWidget(box);
    return form;
  };
  const auto field = [this](QFormLayout* form, const QString& label, const char* name, const QString& value,
                            const QString& placeholder = {}) {
    auto* edit = new QLineEdit(value, this);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    form->addRow(label, edit);
    return edit;
  };

  QFormLayout* mounting = group(tr("Установка"));
  Tilt = field(mounting, tr("&Наклон, °:"), "Tilt", s.TiltDeg ? text(*s.TiltDeg) : QString(), text(0));
  TiltToward = field(mounting, tr("Низкая сторона к &азимуту, °:"), "TiltToward", text(s.TiltTowardDeg));
  GaugeAt = field(mounting, tr("&Радиус датчика, мм:"), "GaugeAt", optional(s.GaugeRadiusMm),
                  text(MidWidthRadius(profile)));
  QFormLayout* valve = group(tr("Запорный клапан"));
  QString defaultStop;
  try {
    defaultStop = text(DefaultStopHeight(profile, s.FillLimitPercent));
  } catch (...) {
  }
  StopHeight = field(valve, tr("&Высота закрытия, мм:"), "StopHeight", optional(s.StopHeightMm), defaultStop);
  TiltRange = field(valve, tr("Наклоны в &таблице до, °:"), "TiltRange", text(s.TiltRangeDeg));
  QFormLayout* floatArm = group(tr("Поплавок"));
  FloatPivot = field(floatArm, tr("&Ось над дном, мм:"), "FloatPivot", optional(s.FloatPivotMm), text(profile.Height / 2));
  FloatArm = field(floatArm, tr("Ры&чаг, мм:"), "FloatArm", optional(s.FloatArmMm));
  FloatStep = field(floatArm, tr("&Шаг угла, °:"), "FloatStep", text(s.FloatStepDeg));
  OhmsLow = new QLineEdit(s.SenderOhms ? text(s.SenderOhms->AtLowest) : QString(), this);
  OhmsLow->setObjectName("OhmsLow");
  OhmsHigh = new QLineEdit(s.SenderOhms ? text(s.SenderOhms->AtHighest) : QString(), this);
  OhmsHigh->setObjectName("OhmsHigh");
  auto* ohms = new QHBoxLayout;
  ohms->addWidget(OhmsLow);
  ohms->addWidget(new QLabel(QStringLiteral("…"), this));
  ohms->addWidget(OhmsHigh);
  auto* ohmsLabel = new QLabel(tr("&Сопротивление датчика, Ом:"), this);
  ohmsLabel->setBuddy(OhmsLow);
  floatArm->addRow(ohmsLabel, ohms);

  Error = MakeErrorLine(this);
  layout->addWidget(Error);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TMountingDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  Tilt->setFocus();
}

run::TRun TMountingDialog::ReadFields() const {
  run::TRun s = Store.Settings();
  const auto number = [this](QLineEdit* edit, const QString& name, std::optional<double> minimum = std::nullopt,
                             std::optional<double> maximum = std::nullopt) {
    return ReadNumberField(*edit, name, Numbers, minimum, maximum);
  };
  // A tilt of 0 is the level tank.
  s.TiltDeg = number(Tilt, tr("Наклон"), 0, MaxTiltDeg);
  if (s.TiltDeg == 0.0)
    s.TiltDeg.reset();
  s.TiltTowardDeg = number(TiltToward, tr("Низкая сторона к азимуту"), -360, 360).value_or(0);
  s.GaugeRadiusMm = number(GaugeAt, tr("Радиус датчика"));
  s.StopHeightMm = number(StopHeight, tr("Высота закрытия"));
  const double range = number(TiltRange, tr("Наклоны в таблице до"), 0, MaxTiltRangeDeg).value_or(10);
  if (range != std::floor(range))
    throw Exception(PlainLabel(tr("Наклоны в таблице до")).toStdString() + ": " +
                    tr("целое число градусов").toStdString());
  s.TiltRangeDeg = static_cast<int>(range);
  s.FloatPivotMm = number(FloatPivot, tr("Ось над дном"));
  s.FloatArmMm = number(FloatArm, tr("Рычаг"));
  s.FloatStepDeg = number(FloatStep, tr("Шаг угла"), MinFloatStepDeg, MaxFloatStepDeg).value_or(DefaultFloatStepDeg);
  const std::optional<double> low = number(OhmsLow, tr("Сопротивление датчика"), 0, MaxSenderOhms);
  const std::optional<double> high = number(OhmsHigh, tr("Сопротивление датчика"), 0, MaxSenderOhms);
  if (low.has_value() != high.has_value())
    throw Exception(tr("Сопротивление датчика: задайте оба конца").toStdString());
  s.SenderOhms = low ? std::optional(TSenderOhms{*low, *high}) : std::nullopt;
  return s;
}

void TMountingDialog::accept() {
  try {
    const run::TRun s = ReadFields();
    // The run's own pieces of the mounting, for this tank, with the numbers in
    // the user's notation: the gauge on the ring, the float's reach, the stop
    // valve's height.
    run::TRun mounted = ToolRun(s, Tank);
    mounted.TiltRangeDeg = 0;
    const run::TAssembly pieces(mounted);
    try {
      (void)pieces.Setting();
      if (s.FloatArmMm)
        (void)pieces.Float();
      if (s.StopHeightMm)
        (void)pieces.StopValve();
    } catch (const ESettingOutOfRange& e) {
      throw Exception(SettingRangeMessage(e, Numbers));
    }
    Store.Set(s);
    QDialog::accept();
  } catch (...) {
    ShowErrorLine(*Error, CurrentErrorText());
  }
}

} // namespace torotare::tools
