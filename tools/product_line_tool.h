#pragma once

#include "tools/product_line_job.h"
#include "tools/run_settings.h"
#include "tools/tool_report.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace torotare::tools {

// The models of a product line as a table: the file's line, then the
// summary's columns as the command line prints them; after the last model
// read, the fault that stopped the reading, at its line and in its column.
class TLineModelsModel final : public QAbstractTableModel {
  Q_OBJECT

public:
  TLineModelsModel(TNumberFormat numbers, QObject* parent);

  void SetModels(std::shared_ptr<const TProductLineJob::TModels> models,
                 std::optional<TProductLineJob::TFault> fault, double fillLimitPercent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The column in which a fault of `column` (a file's column name) shows.
  int ColumnOfFault() const;

private:
  TNumberFormat Numbers;
  std::shared_ptr<const TProductLineJob::TModels> Models;
  std::optional<TProductLineJob::TFault> Fault;
  std::vector<QString> Header;
};

// A product line in the window: choose its CSV file and see its models in a
// table (a fault shown at its line and column, and nothing to write until
// the file reads); choose the outputs (a workbook, the certificates) and run,
// with a progress bar and Cancel. The work runs off the user-interface
// thread, so the main window and this one stay responsive; a run cancelled or
// failed leaves every file as it was. Failures are said in this window, not
// in a report box. The fill limit is the tools' setting.
class TProductLineTool final : public QDialog {
  Q_OBJECT

public:
  TProductLineTool(const TRunStore& store, TReportCurrent report, QWidget* parent);
  ~TProductLineTool() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void reject() override;

private:
  void Open(const QString& path);
  void Browse();
  void BrowseWorkbook();
  void BrowsePdf();
  void Run();
  void Progressed(TProductLineJob::TStage stage, qint64 done, qint64 total);
  void Finished(TProductLineJob::TOutcome outcome, const QString& message);
  void SettingsChanged(const run::TRun& settings);
  void UpdateButtons();

  TNumberFormat Numbers;
  TReportCurrent Report;
  // The line's run: the settings' fill limit, mounting and tolerances (the
  // certificates', where a model's line gives none); and the settings the
  // models were read with.
  run::TRun Settings, ReadWith;
  QString Path;          // the file read, or being read
  QString ProposedWorkbook, ProposedPdf; // the outputs proposed beside it
  bool Writing = false;
  bool WritingBoth = false; // a workbook and certificates
  TProductLineJob* Job;  // a child
  TLineModelsModel* Models;

  QLineEdit* File;
  QTableView* Table;
  QLabel* Error;
  QCheckBox* WantWorkbook;
  QLineEdit* WorkbookPath;
  QComboBox* Layout;
  QCheckBox* WantPdf;
  QLineEdit* PdfPath;
  QProgressBar* Progress;
  QLabel* Status;
  QPushButton* RunButton;
  QPushButton* CancelButton;
};

} // namespace torotare::tools
