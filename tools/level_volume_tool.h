#pragma once

#include "run/assembly.h"
#include "tools/current_tank.h"
#include "tools/run_settings.h"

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
  TLevelVolumeTool(const TRunStore& store, QWidget* parent);

  void SetCurrentTank(const TCurrentTank& tank);

protected:
  void hideEvent(QHideEvent* event) override;

private:
  void Answer();
  void SetSettings(const run::TRun& settings);
  // The run of the tank and the settings, its pieces built once for every
  // lookup until either changes; the refusal that stands in for them.
  void Assemble();
  QString Number(double value) const;
  void Relabel();

  const TRunStore& Store;
  run::TRun Settings;
  TCurrentTank Tank;
  std::shared_ptr<const run::TAssembly> Pieces;
  QString Unassembled;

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
