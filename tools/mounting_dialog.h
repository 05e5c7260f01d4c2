#pragma once

#include "tools/tool_settings.h"
#include "model/tank.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

namespace torotare::tools {

// How the current tank is mounted and gauged: its tilt and the direction of
// its low side, where its gauge stands, the stop valve's height and the span
// of tilts its table covers, the float's pivot and arm, the float table's
// step and the sender's resistance. OK keeps them for every tool, once the
// model accepts them for the tank; a value it refuses is named in the dialog,
// which stays open. An empty field is a setting not given.
class TMountingDialog final : public QDialog {
  Q_OBJECT

public:
  TMountingDialog(const TTank& tank, TToolSettingsStore& settings, std::string decimalSeparator, QWidget* parent);

  void accept() override;

private:
  TToolSettings ReadFields() const;

  TTank Tank;
  TToolSettingsStore& Store;
  std::string Separator;
  QLineEdit* Tilt;
  QLineEdit* TiltToward;
  QLineEdit* GaugeAt;
  QLineEdit* StopHeight;
  QLineEdit* TiltRange;
  QLineEdit* FloatPivot;
  QLineEdit* FloatArm;
  QLineEdit* FloatStep;
  QLineEdit* OhmsLow;
  QLineEdit* OhmsHigh;
  QLabel* Error;
};

} // namespace torotare::tools
