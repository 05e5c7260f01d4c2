#pragma once

#include "model/tank.h"
#include "run/assembly.h"
#include "tools/run_settings.h"
#include "tools/tool_report.h"

#include <QDialog>

#include <memory>

namespace torotare::tools {

// The calibration curve of the current tank, drawn as the certificate draws
// it (litres against the level, the fill limit marked), and saved as a PNG or
// SVG picture, the one `torotare-table --plot` writes with the same settings
// (the serial number in its title, the fill limit, the units, a water draw's
// points, the tank as mounted).
class TCurveDialog final : public QDialog {
  Q_OBJECT

public:
  // Raises what the model raises for a tank whose curve cannot be drawn.
  TCurveDialog(const TTank& tank, const TRunStore& store, TReportCurrent report, QWidget* parent);

private:
  void Save();

  std::shared_ptr<const run::TAssembly> Input;
  TReportCurrent Report;
};

} // namespace torotare::tools
