#pragma once

#include "model/tank.h"
#include "run/assembly.h"
#include "tools/run_settings.h"
#include "tools/tool_report.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

class QCheckBox;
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
// are stated), and the pages it is asked to hold beyond the tare table's: the
// float gauge's, the stop valve's. The settings are kept between runs as
// they are typed; what is asked is this dialog's alone. Page 1 is previewed
// as they change; Save PDF writes what `torotare-table --pdf` writes with the
// same settings, and Print prints it. A field that does not read is named in
// the dialog itself, and the preview keeps the last certificate that could
// be made.
class TCertificateDialog final : public QDialog {
  Q_OBJECT

public:
  TCertificateDialog(const TTank& tank, TRunStore& store, TReportCurrent report, QWidget* parent);
  ~TCertificateDialog() override;

private:
  void FieldsChanged();
  run::TRun ReadFields() const;
  std::shared_ptr<const run::TAssembly> Input(const run::TRun& settings) const;
  void PaintPreview(QPrinter* printer);
  void SavePdf();
  void Print();
  void BrowseWaterDraw();

  TTank Tank;
  TRunStore& Store;
  TNumberFormat Numbers;
  TReportCurrent Report;
  std::shared_ptr<const run::TAssembly> Valid; // as the fields last read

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
  QCheckBox* FloatPages;
  QCheckBox* StopValvePage;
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
// empty when neither is given. The pivot not given is at mid-height of `profile`.
QString MountingSummary(const run::TRun& settings, const TCavityProfile& profile);

} // namespace torotare::tools
