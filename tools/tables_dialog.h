#pragma once

#include "model/float_gauge.h"
#include "model/tank.h"
#include "run/assembly.h"
#include "run/run_tables.h"
#include "tools/run_settings.h"
#include "tools/table_model.h"
#include "tools/tool_report.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace torotare::tools {

class TDialView;

// Every table of the current tank's run (run/run_tables.h), a tab each,
// shown as the command line prints it and copied or saved as CSV, workbook
// or JSON by the command line's own writers: the tare table (with each
// row's uncertainty where tolerances are set), the table by volume, a level
// sender's points at equal steps of the height (`--gauge N`) and the few that
// interpolate best, with each device's own form of them (`--points N`,
// `--points-format`), the float's table and its dial, the stop valve's real
// fill limit at each tilt. The units are the tools' own, chosen here or in
// the certificate's dialog. A table the tank or the settings cannot give says
// why in its tab.
class TTablesDialog final : public QDialog {
  Q_OBJECT

public:
  TTablesDialog(const TTank& tank, TRunStore& store, TReportCurrent report, QWidget* parent);

private:
  // A tab: its table, a note, a line for what is wrong, Copy and Save; the
  // pieces its table was made from.
  struct TTab {
    run::TTableKind Kind{};
    QString Title{};
    QWidget* Page = nullptr;
    TTableModel* Model = nullptr;
    QTableView* View = nullptr;
    QLabel* Note = nullptr;
    QLabel* Error = nullptr;
    std::shared_ptr<const run::TAssembly> Pieces{};
  };
  void AddTab(run::TTableKind kind, const QString& title, const char* name, QWidget* controls,
              QWidget* beside = nullptr);
  TTab& TabOf(run::TTableKind kind);
  // A new run of the settings, the tank and this dialog's numbers, its
  // pieces built; then the tables of `kinds` made again from them.
  void Rebuild(const std::vector<run::TTableKind>& kinds);
  void RebuildAll();
  void Fill(TTab& tab);
  void ShowNote(TTab& tab);
  void ShowDeviceText();
  void ChooseUnits();
  void Copy(const TTab& tab);
  void Save(const TTab& tab);
  QString Number(double value) const;

  TTank Tank;
  TRunStore& Store;
  TReportCurrent Report;
  std::shared_ptr<const run::TAssembly> Pieces; // the latest run's
  std::exception_ptr Unbuilt;                   // why there is none
  std::optional<QString> VolumeStepRefusal;     // the step's field, when it does not read
  std::string DeviceForm;                       // the points in the device's form, as the command line writes it

  QTabWidget* Tabs;
  std::vector<TTab> TabList;
  QComboBox* LengthUnit;
  QComboBox* VolumeUnit;
  QLineEdit* VolumeStep;
  QLabel* VolumeStepLabel;
  QSpinBox* GaugeSteps;
  QSpinBox* PointCount;
  QComboBox* PointFormat;
  QPlainTextEdit* DeviceText;
  TDialView* Dial = nullptr;
};

// A float gauge's dial face: the arm's swing, and the marks at 0, ¼, ½, ¾,
// full and the fill limit at the arm's true angles (0 straight down).
class TDialView final : public QWidget {
  Q_OBJECT

public:
  explicit TDialView(QWidget* parent = nullptr);
  void SetGauge(std::optional<TFittedFloatGauge> gauge, const TNumberFormat& numbers);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TNumberFormat Numbers;
  std::optional<TFittedFloatGauge> Gauge;
};

} // namespace torotare::tools
