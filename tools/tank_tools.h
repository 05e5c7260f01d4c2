#pragma once

#include "tools/current_tank.h"
#include "tools/tool_report.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QTableView;
class QWidget;

namespace torotare::tools {

class TLevelVolumeTool;
class TProductLineTool;
class TRunStore;

// The tank maker's tools beside the window, reached through one context menu
// on the drawing and on the table (a right click; the Menu key or Shift+F10
// on the focused table) and through their keyboard shortcuts anywhere in the
// window, which the menu shows: the level and volume lookups, the
// certificate, the calibration curve, the gauge tables, the mounting and
// float arm, the product line, and the table's copy and print, which keep
// their keys (Ctrl+C in the table, Ctrl+P).
//
// Each tool takes the current tank as the window publishes it; one that
// makes something of the tank (a certificate, a curve, a table) first
// reports a value the window refused, as Ctrl+P does, and opens nothing. The
// tool windows follow the tank as it changes. A child of `window`.
class TTankTools final : public QObject {
  Q_OBJECT

public:
  TTankTools(QWidget& window, QWidget& image, QTableView& grid, TNumberFormat numbers, TReportCurrent report,
             std::function<void()> copyTable, std::function<void()> print);
  ~TTankTools() override;

  void SetCurrentTank(const TCurrentTank& tank);

  // The menu, for a look at its entries; it opens by itself.
  QMenu& Menu() { return *ContextMenu; }

signals:
  void CurrentTankChanged(const TCurrentTank& tank);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QAction* AddEntry(const QString& text, const QKeySequence& keys, const char* name, void (TTankTools::*open)());
  void ShowMenu(const QPoint& globalPosition);
  QPoint KeyboardMenuPosition() const;

  void OpenLevelVolume();
  void OpenCertificate();
  void OpenCurve();
  void OpenGaugeTables();
  void OpenMounting();
  void OpenProductLine();

  QWidget& Window;
  QWidget& Image;
  QTableView& Grid;
  QWidget* GridViewport; // the grid's, taken once
  TNumberFormat Numbers;
  TReportCurrent Report;
  std::function<void()> CopyTable;
  std::function<void()> Print;
  TCurrentTank Tank;
  TRunStore* Settings; // a child
  QMenu* ContextMenu;           // a child of the window
  QPointer<TLevelVolumeTool> LevelVolume;
  QPointer<TProductLineTool> ProductLine;
};

} // namespace torotare::tools
