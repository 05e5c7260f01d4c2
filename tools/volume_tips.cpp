#include "tools/volume_tips.h"

#include "model/fill_level.h"
#include "model/number_text.h"

#include <QEvent>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace torotare::tools {

namespace {

// Where the cavity's walls stand at `depthMm` below its roof, in mm across
// from the outer wall (the drawing's left edge) toward the inner one.
struct TWalls {
  double Outer = 0;
  double Inner = 0;
};

// A wall's distance in from its straight part at `fromEdgeMm` above the floor
// (or below the roof), along its quarter ellipse of semi-axes `widthMm` and
// `heightMm`: 0 on the straight part, the whole width at the floor itself.
double CornerInset(double fromEdgeMm, double widthMm, double heightMm) {
  if (!(fromEdgeMm < heightMm))
    return 0;
  const double t = (heightMm - fromEdgeMm) / heightMm; // 0 at the corner's top, 1 at the floor
  return widthMm * (1 - std::sqrt(std::max(0.0, 1 - t * t)));
}

// The walls at `depthMm` below the roof; nothing above the roof or below the
// floor. The lower half mirrors the upper about the middle.
std::optional<TWalls> WallsAt(const TCavityProfile& profile, double depthMm) {
  const double width = profile.OuterRadius - profile.InnerRadius;
  if (!(depthMm >= 0 && depthMm <= profile.Height) || !(width > 0))
    return std::nullopt;
  const double fromEdge = std::min(depthMm, profile.Height - depthMm);
  return TWalls{CornerInset(fromEdge, profile.OuterCornerWidth, profile.OuterCornerHeight),
                width - CornerInset(fromEdge, profile.InnerCornerWidth, profile.InnerCornerHeight)};
}

} // namespace

TVolumeTips::TVolumeTips(QWidget& image, QTableView& grid, const xls::TTareGridCells& cells, TNumberFormat numbers,
                         QObject* parent)
    : QObject(parent), Image(image), Grid(grid), Cells(cells), Numbers(std::move(numbers)) {
  Image.installEventFilter(this);
  Grid.viewport()->installEventFilter(this);
}

bool TVolumeTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || (watched != &Image && watched != Grid.viewport()))
    return QObject::eventFilter(watched, event);
  auto* help = static_cast<QHelpEvent*>(event);
  QString text;
  // A tooltip is a courtesy: an absurd profile that makes the numbers fail
  // shows none, rather than an error report for a resting pointer.
  try {
    if (!Tank.Refused())
      text = watched == &Image ? CrossSectionText(help->pos()) : TareRowText(help->pos());
  } catch (...) {
    text.clear();
  }
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, static_cast<QWidget*>(watched));
  }
  return true;
}

QString TVolumeTips::CrossSectionText(QPoint pixel) const {
  const TCavityProfile& profile = Tank.Profile;
  if (!(Tank.DrawScale > 0) || !(profile.Height > 0))
    return {};
  // The picture runs downward from the roof, the outer wall at its left edge:
  // a pixel's middle lies this far below the roof and in from that wall, in mm.
  const double depth = (pixel.y() + 0.5) / Tank.DrawScale;
  const double across = (pixel.x() + 0.5) / Tank.DrawScale;
  const std::optional<TWalls> walls = WallsAt(profile, depth);
  if (!walls || across < walls->Outer || across > walls->Inner)
    return {};
  const TFillLevel reading = FillLevelAtLevel(profile, profile.Height - depth);
  return tr("Уровень: %1 мм\nОбъём: %2 л (%3 %)")
             .arg(Number(reading.LevelMm), Number(reading.Litres), Number(reading.Percent)) +
         u'\n' + FillLimitLine();
}

QString TVolumeTips::TareRowText(QPoint viewportPosition) const {
  const QModelIndex cell = Grid.indexAt(viewportPosition);
  if (!cell.isValid())
    return {};
  // The grid keeps each row's numbers; a blank row has none.
  const std::optional<TTareRow>& row = Cells.Row(cell.row() + 1);
  if (!row)
    return {};
  const TFillLevel reading = FillLevelAtLevel(Tank.Profile, row->LevelMm);
  return tr("%1 % полного объёма").arg(Number(reading.Percent)) + u'\n' + FillLimitLine();
}

// "80 %: 150,62 мм, 35,617 л": where the stop valve of an LPG tank closes.
QString TVolumeTips::FillLimitLine() const {
  const TFillLevel mark = FillLevelAtPercent(Tank.Profile, FillLimitPercent);
  return tr("%1 %: %2 мм, %3 л").arg(Number(mark.Percent), Number(mark.LevelMm), Number(mark.Litres));
}

QString TVolumeTips::Number(double value) const { return QString::fromStdString(Numbers.Text(value)); }

} // namespace torotare::tools
