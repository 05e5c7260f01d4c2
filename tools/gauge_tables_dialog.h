#pragma once

#include "tools/tool_report.h"
#include "tools/tool_settings.h"
#include "tools/tool_table.h"
#include "model/float_gauge.h"
#include "model/tank.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace torotare::tools {

// The current tank's gauge tables, each shown as a table with Copy and Save
// (CSV, workbook, JSON): a level sender's points at equal steps of the height
// (`--gauge N`); the few points that interpolate best, with each device's own
// form of them (`--points N`, `--points-format`); with a float arm set, the
// float's table and its dial drawn; the stop valve's real fill limit at each
// tilt. A table the tank or the settings cannot give says why in its tab.
class TGaugeTablesDialog final : public QDialog {
  Q_OBJECT

public:
  TGaugeTablesDialog(const TTank& tank, const TToolSettings& settings, std::string decimalSeparator,
                     TReportCurrent report, QWidget* parent);

private:
  // A tab: a table, a line for what is wrong, Copy and Save.
  struct TTableTab {
    QWidget* Page = nullptr;
    TToolTableModel* Model = nullptr;
    QTableView* View = nullptr;
    QLabel* Note = nullptr;
    QLabel* Error = nullptr;
  };
  TTableTab AddTableTab(const QString& title, const char* name, QWidget* controls, QWidget* beside = nullptr);
  void Show(TTableTab& tab, const std::function<TToolTable()>& make);
  void FillGauge();
  void FillPoints();
  void FillFloat();
  void FillStopValve();
  QString Number(double value) const;
  TToolTable::TCell Cell(double value) const;

  TTank Tank;
  TToolSettings Settings;
  std::string Separator;
  TReportCurrent Report;

  QTabWidget* Tabs;
  TTableTab Gauge, Points, Float, StopValve;
  QSpinBox* GaugeSteps;
  QSpinBox* PointCount;
  QComboBox* PointFormat;
  QPlainTextEdit* DeviceText;
  class TDialView* Dial = nullptr;
};

// A float gauge's dial face: the arm's swing, and the marks at 0, ¼, ½, ¾,
// full and the fill limit at the arm's true angles (0 straight down).
class TDialView final : public QWidget {
  Q_OBJECT

public:
  TDialView(std::string decimalSeparator, QWidget* parent = nullptr);
  void SetGauge(std::optional<TFittedFloatGauge> gauge);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::string Separator;
  std::optional<TFittedFloatGauge> Gauge;
};

} // namespace torotare::tools
