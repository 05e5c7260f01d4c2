#include "main/volume_tips.h"

#include "main/Unit2.h"
#include "model/fill_level.h"
#include "model/number_text.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <QWidget>

namespace torotare::window {

TVolumeTips::TVolumeTips(QWidget* image, QTableView* grid, std::string decimalSeparator, QObject* parent)
    : QObject(parent), Image(image), Grid(grid), Separator(std::move(decimalSeparator)) {
  Image->installEventFilter(this);
  Grid->viewport()->installEventFilter(this);
}

bool TVolumeTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || (watched != Image && watched != Grid->viewport()))
    return QObject::eventFilter(watched, event);
  auto* help = static_cast<QHelpEvent*>(event);
  QString text;
  // A tooltip is a courtesy: an absurd profile that makes the numbers fail
  // shows none, rather than an error report for a resting pointer.
  try {
    text = watched == Image ? CrossSectionText(help->pos()) : TareRowText(help->pos());
  } catch (...) {
    text.clear();
  }
  auto* widget = static_cast<QWidget*>(watched);
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, widget);
  }
  return true;
}

QString TVolumeTips::CrossSectionText(QPoint pixel) const {
  const TCavityProfile& profile = CavityProfile;
  const double width = profile.OuterRadius - profile.InnerRadius;
  if (!(DrawScale > 0) || !(profile.Height > 0) || !(width > 0))
    return {};
  // The picture runs downward from the roof: a pixel's middle lies this deep
  // below it, in mm.
  const double depth = (pixel.y() + 0.5) / DrawScale;
  const double across = (pixel.x() + 0.5) / DrawScale;
  if (depth < 0 || depth > profile.Height || across < 0 || across > width)
    return {};
  const TFillLevel reading = FillLevelAtLevel(profile, profile.Height - depth);
  return tr("Уровень: %1 мм\nОбъём: %2 л (%3 %)")
             .arg(Number(reading.LevelMm), Number(reading.Litres), Number(reading.Percent)) +
         u'\n' + FillLimitLine();
}

QString TVolumeTips::TareRowText(QPoint viewportPosition) const {
  const QModelIndex cell = Grid->indexAt(viewportPosition);
  if (!cell.isValid())
    return {};
  // The level as the row shows it; a blank row has none.
  constexpr int LevelColumn = 2;
  const QString level = Grid->model()->index(cell.row(), LevelColumn).data().toString();
  if (level.isEmpty())
    return {};
  const TFillLevel reading =
      FillLevelAtLevel(CavityProfile, static_cast<double>(StrToFloat(level.toStdString(), Separator)));
  return tr("%1 % полного объёма").arg(Number(reading.Percent)) + u'\n' + FillLimitLine();
}

// "80 %: 150,62 мм, 35,617 л": where the stop valve of an LPG tank closes.
QString TVolumeTips::FillLimitLine() const {
  const TFillLevel mark = FillLevelAtPercent(CavityProfile, FillLimitPercent);
  return tr("%1 %: %2 мм, %3 л").arg(Number(mark.Percent), Number(mark.LevelMm), Number(mark.Litres));
}

QString TVolumeTips::Number(double value) const { return QString::fromStdString(FloatToStr(value, Separator)); }

} // namespace torotare::window
