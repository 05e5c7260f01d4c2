#pragma once

#include <QObject>

#include <string>

class QTableView;
class QWidget;

namespace torotare::window {

// The tank maker's numbers as tooltips, so that the window's controls and
// drawing stay exactly as they are. Over the cross-section, within the
// cavity's outline box: the level under the pointer, the litres held up to it
// and their share of the total. Over a row of the tare table: the row's
// share of the total. Both end with the level of the 80 % filling limit.
// They read the current profile and drawing scale when the pointer rests.
class TVolumeTips : public QObject {
  Q_OBJECT

public:
  // Watches `image` and the viewport of `grid`; a child of `parent`.
  TVolumeTips(QWidget* image, QTableView* grid, std::string decimalSeparator, QObject* parent);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QString CrossSectionText(QPoint pixel) const;
  QString TareRowText(QPoint viewportPosition) const;
  QString FillLimitLine() const;
  QString Number(double value) const;

  QWidget* Image;
  QTableView* Grid;
  std::string Separator;
};

} // namespace torotare::window
