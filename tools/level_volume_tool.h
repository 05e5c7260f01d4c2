#pragma once

#include "tools/current_tank.h"
#include "tools/tool_settings.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

namespace torotare::tools {

// A small window beside the main one that answers the tank maker's lookups
// for the current tank, as the command line answers them (--volume-at,
// --level-for, --level-for-percent): the litres held at a typed level, the
// level that holds typed litres, and the level and litres at a typed share of
// the total; the fill limit and its level; with tolerances set, the expanded
// uncertainty of the litres. The answers follow the tank as the main window
// recalculates, and stand in read-only fields, to be selected and copied.
// While the window's fields hold a value it refused, the answers wait for a
// tank and the window says why, without a report of its own: the main
// window has made it.
class TLevelVolumeTool final : public QDialog {
  Q_OBJECT

public:
  TLevelVolumeTool(const TToolSettingsStore& settings, std::string decimalSeparator, QWidget* parent);

  void SetCurrentTank(const TCurrentTank& tank);

protected:
  void hideEvent(QHideEvent* event) override;

private:
  void Answer();
  void SetSettings(const TToolSettings& settings);
  QString Number(double value) const;
  void Relabel();

  std::string Separator;
  TToolSettings Settings;
  TCurrentTank Tank;

  QLabel* TankLine;
  QLineEdit* LevelInput;
  QLineEdit* LitresAtLevel;
  QLineEdit* PercentAtLevel;
  QLineEdit* UncertaintyAtLevel;
  QLineEdit* LitresInput;
  QLineEdit* LevelForLitres;
  QLineEdit* PercentInput;
  QLineEdit* LevelForPercent;
  QLineEdit* LitresAtPercent;
  QLineEdit* FillLimitLevel;
  QLineEdit* FillLimitLitres;
  QLabel* FillLimitLabel;
  QLabel* UncertaintyLabel;
  QLabel* LevelInputLabel;
  QLabel* LitresAtLevelLabel;
  QLabel* LitresInputLabel;
  QLabel* LevelForLitresLabel;
  QLabel* LevelForPercentLabel;
  QLabel* LitresAtPercentLabel;
  QLabel* FillLimitLevelLabel;
  QLabel* FillLimitLitresLabel;
  QLabel* LevelError;
  QLabel* LitresError;
  QLabel* PercentError;
  QLabel* Status;
};

} // namespace torotare::tools
