#pragma once

#include "export/tare_grid.h"
#include "tools/current_tank.h"

#include <QObject>

#include <string>

class QTableView;
class QWidget;

namespace torotare::tools {


// The tank maker's numbers as tooltips, so that the window's controls and
// drawing stay exactly as they are. Over the cross-section, inside the
// cavity's outline: the level under the pointer, the litres held up to it
// and their share of the total. Over a row of the tare table: the row's
// share of the total. Both end with the level of the 80 % filling limit.
// They are computed from the current tank as the window publishes it, and
// from the numbers of the row pointed at; while the fields hold a value the
// window refused, the drawing and the table show another tank, and no tip
// appears.
class TVolumeTips : public QObject {
  Q_OBJECT

public:
  // Watches `image` and the viewport of `grid`; a child of `parent`.
  TVolumeTips(QWidget& image, QTableView& grid, const xls::TTareGridCells& cells, TNumberFormat numbers,
              QObject* parent);

  void SetCurrentTank(const TCurrentTank& tank) { Tank = tank; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QString CrossSectionText(QPoint pixel) const;
  QString TareRowText(QPoint viewportPosition) const;
  QString FillLimitLine() const;
  QString Number(double value) const;

  QWidget& Image;
  QTableView& Grid;
  const xls::TTareGridCells& Cells; // the numbers of the grid's rows
  TNumberFormat Numbers;
  TCurrentTank Tank;
};

} // namespace torotare::tools
