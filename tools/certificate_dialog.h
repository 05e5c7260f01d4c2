#pragma once

#include "tools/tool_report.h"
#include "tools/tool_settings.h"
#include "model/tank.h"
#include "report/certificate_figures.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QTimer;

namespace torotare::tools {

// The certificate of the current tank, with its settings in one place: the
// serial number, the fill limit, the tolerances, the temperatures and the
// water-draw file (the tilt and float arm come from the mounting dialog and
// are stated). The settings are kept between runs as they are typed; page 1
// is previewed as they change; Save PDF writes what `torotare-table --pdf`
// writes with the same settings, and Print prints it. A field that does not
// read is named in the dialog itself, and the preview keeps the last
// certificate that could be made.
class TCertificateDialog final : public QDialog {
  Q_OBJECT

public:
  TCertificateDialog(const TTank& tank, TToolSettingsStore& settings, std::string decimalSeparator,
                     TReportCurrent report, QWidget* parent);
  ~TCertificateDialog() override;

private:
  void FieldsChanged();
  TToolSettings ReadFields() const;
  report::TCertificateInput Input(const TToolSettings& settings) const;
  void PaintPreview(QPrinter* printer);
  void SavePdf();
  void Print();
  void BrowseWaterDraw();

  TTank Tank;
  TToolSettingsStore& Store;
  std::string Separator;
  TReportCurrent Report;
  std::optional<report::TCertificateInput> Valid; // as the fields last read

  QLineEdit* Serial;
  QLineEdit* FillLimit;
  QComboBox* LengthUnit;
  QComboBox* VolumeUnit;
  QLineEdit* TolOuter;
  QLineEdit* TolInner;
  QLineEdit* TolHeight;
  QLineEdit* TolWall;
  QLineEdit* ReferenceTemperature;
  QLineEdit* Temperature;
  QLineEdit* ShellExpansion;
  QLineEdit* WaterDraw;
  QLineEdit* MaxDeviation;
  QLabel* Mounting;
  QLabel* Error;
  QLabel* PageCount;
  QPushButton* SaveButton;
  QPushButton* PrintButton;
  std::unique_ptr<QPrinter> PreviewPrinter;
  std::unique_ptr<QPrinter> Printer;
  QPrintPreviewWidget* Preview;
  QTimer* PreviewDelay;
};

// The tank's tilt and float arm as the settings give them, on one line;
// empty when neither is given.
QString MountingSummary(const TToolSettings& settings, const std::string& decimalSeparator);

} // namespace torotare::tools
