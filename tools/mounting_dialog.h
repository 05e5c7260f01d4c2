#pragma once

#include "model/tank.h"
#include "tools/run_settings.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

namespace torotare::tools {

// How the current tank is mounted and gauged: its tilt and the direction of
// its low side, where its gauge stands, the stop valve's height and the span
// of tilts its table covers, the float's pivot and arm, the float table's
// step and the sender's resistance. OK keeps them for every tool, once the
// run's pieces can be built of them for the tank; a value the model refuses
// is named in the dialog, which stays open. An empty field is a setting not
// given: the level tank, the gauge at mid-width, the pivot at mid-height.
class TMountingDialog final : public QDialog {
  Q_OBJECT

public:
  TMountingDialog(const TTank& tank, TRunStore& store, QWidget* parent);

  void accept() override;

private:
  run::TRun ReadFields() const;

  TTank Tank;
  TRunStore& Store;
  TNumberFormat Numbers;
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
