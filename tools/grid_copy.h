#pragma once

#include "tools/current_tank.h"
#include "tools/tool_report.h"

#include <QObject>
#include <QString>

class QTableView;

namespace torotare::tools {

// The cells of the view's selection as a spreadsheet pastes them: the
// header's texts, then one line per row, cells separated by tabs, numbers as
// the grid shows them (in the user's notation). The rows and columns
// are those holding a selected cell; a cell left out of the selection in
// their crossing stays empty. Nothing selected copies every row and column,
// and so does a selection of every cell that can be selected (Ctrl+A), the
// row numbers included, although those cannot be selected themselves.
QString GridSelectionText(const QTableView& view);

// Ctrl+C (the platform's copy keys) in `view` puts GridSelectionText on the
// clipboard, in place of the view's own copy of the current cell alone. While
// the window's fields hold a value it refused, the table shows an older tank:
// Ctrl+C then reports the refusal, as the recalculation did, and copies
// nothing. A child of `view`.
class TGridCopy final : public QObject {
public:
  TGridCopy(QTableView& view, TReportCurrent report);

  void SetCurrentTank(const TCurrentTank& tank) { Tank = tank; }

  // What Ctrl+C does; raises what it reports.
  void Copy();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QTableView& View;
  TReportCurrent Report;
  TCurrentTank Tank;
};

} // namespace torotare::tools
