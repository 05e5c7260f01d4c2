#pragma once

#include "tools/tool_report.h"
#include "tools/tool_settings.h"
#include "model/fill_level.h"
#include "model/tank.h"
#include "report/certificate_figures.h"

#include <QDialog>

#include <string>
#include <vector>

namespace torotare::tools {

// The calibration curve of the current tank, drawn as the certificate draws
// it (litres against the level, the fill limit marked), and saved as a PNG or
// SVG picture, the one `torotare-table --plot` writes with the same settings
// (the serial number in its title, the fill limit).
class TCurveDialog final : public QDialog {
  Q_OBJECT

public:
  // Raises what the model raises for a tank whose curve cannot be drawn.
  TCurveDialog(const TTank& tank, const TToolSettings& settings, std::string decimalSeparator, TReportCurrent report,
               QWidget* parent);

private:
  void Save();

  report::TCertificateInput Input;
  std::string Separator;
  TReportCurrent Report;
};

} // namespace torotare::tools
