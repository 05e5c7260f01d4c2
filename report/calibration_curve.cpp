#include "report/calibration_curve.h"

#include "model/number_text.h"
#include "report/report_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace torotare::report {

namespace {

QString Number(double value, const std::string& separator) {
  return QString::fromStdString(FloatToStr(value, separator));
}

// One axis: from 0 (or below, for a curve that dips under it) to the first
// tick at or beyond the largest value.
struct TAxis {
  double Low = 0, High = 1, Step = 1;

  static TAxis Spanning(double low, double high) {
    TAxis axis;
    axis.Step = NiceStep(high - low, 8);
    axis.Low = std::floor(low / axis.Step) * axis.Step;
    axis.High = std::ceil(high / axis.Step) * axis.Step;
    if (!(axis.High > axis.Low))
      axis.High = axis.Low + axis.Step;
    return axis;
  }

  int Ticks() const { return static_cast<int>(std::lround((High - Low) / Step)); }
  // Each tick from its index, so that no rounding error piles up along the axis.
  double Tick(int i) const { return Low + i * Step; }
};

} // namespace

double NiceStep(double range, int count) {
  if (!(range > 0) || !std::isfinite(range))
    return 1;
  const double rough = range / count;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0})
    if (factor * power >= rough * (1 - 1e-12))
      return factor * power;
  return 10 * power;
}

TCalibrationCurve::TCalibrationCurve(const std::vector<TCurvePoint>& points, const TFillLevel& fillLimit,
                                     std::string decimalSeparator)
    : Points(points), FillLimit(fillLimit), Separator(std::move(decimalSeparator)) {}

void TCalibrationCurve::Paint(QPainter& painter, const QRectF& box) const {
  const TPaper mm(*painter.device());
  double minLevel = 0, maxLevel = 0, minLitres = 0, maxLitres = 0;
  for (const TCurvePoint& p : Points) {
    minLevel = std::min(minLevel, p.LevelMm);
    maxLevel = std::max(maxLevel, p.LevelMm);
    minLitres = std::min(minLitres, p.Litres);
    maxLitres = std::max(maxLitres, p.Litres);
  }
  const TAxis x = TAxis::Spanning(minLevel, maxLevel);
  const TAxis y = TAxis::Spanning(minLitres, maxLitres);

  painter.save();
  const QFont tickFont = ReportFont(8);
  const QFont titleFont = ReportFont(9);
  const QFontMetricsF ticks(tickFont, painter.device());
  const QFontMetricsF titles(titleFont, painter.device());

  double widestTick = 0;
  for (int i = 0; i <= y.Ticks(); ++i)
    widestTick = std::max(widestTick, ticks.horizontalAdvance(Number(y.Tick(i), Separator)));

  // The plot area leaves room for the tick labels and the axes' titles.
  const double gap = mm(1.5);
  const QRectF area(QPointF(box.left() + titles.height() + gap + widestTick + gap, box.top() + mm(3)),
                    QPointF(box.right() - mm(4), box.bottom() - ticks.height() - gap - titles.height() - gap));
  if (area.width() <= 0 || area.height() <= 0) {
    painter.restore();
    return;
  }
  const auto X = [&](double level) { return area.left() + (level - x.Low) / (x.High - x.Low) * area.width(); };
  const auto Y = [&](double litres) { return area.bottom() - (litres - y.Low) / (y.High - y.Low) * area.height(); };

  // The grid and the tick labels.
  painter.setFont(tickFont);
  painter.setPen(PenMm(mm, 0.1, QColor(0xC8, 0xC8, 0xC8)));
  for (int i = 0; i <= x.Ticks(); ++i)
    painter.drawLine(QPointF(X(x.Tick(i)), area.top()), QPointF(X(x.Tick(i)), area.bottom()));
  for (int i = 0; i <= y.Ticks(); ++i)
    painter.drawLine(QPointF(area.left(), Y(y.Tick(i))), QPointF(area.right(), Y(y.Tick(i))));
  painter.setPen(Qt::black);
  for (int i = 0; i <= x.Ticks(); ++i) {
    const QString label = Number(x.Tick(i), Separator);
    painter.drawText(QPointF(X(x.Tick(i)) - ticks.horizontalAdvance(label) / 2, area.bottom() + gap + ticks.ascent()),
                     label);
  }
  for (int i = 0; i <= y.Ticks(); ++i) {
    const QString label = Number(y.Tick(i), Separator);
    painter.drawText(QPointF(area.left() - gap - ticks.horizontalAdvance(label),
                             Y(y.Tick(i)) + (ticks.ascent() - ticks.descent()) / 2),
                     label);
  }

  // The axes and their titles.
  painter.setPen(PenMm(mm, 0.25, Qt::black));
  painter.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));
  painter.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.left(), area.top()));
  painter.setFont(titleFont);
  const QString levelTitle = tr("Уровень, мм");
  painter.drawText(QPointF(area.center().x() - titles.horizontalAdvance(levelTitle) / 2,
                           box.bottom() - titles.descent()),
                   levelTitle);
  const QString litresTitle = tr("Объём, л");
  painter.save();
  painter.translate(box.left() + titles.ascent(), area.center().y() + titles.horizontalAdvance(litresTitle) / 2);
  painter.rotate(-90);
  painter.drawText(QPointF(0, 0), litresTitle);
  painter.restore();

  // The curve itself.
  QPolygonF line;
  line.reserve(static_cast<int>(Points.size()));
  for (const TCurvePoint& p : Points)
    line << QPointF(X(p.LevelMm), Y(p.Litres));
  painter.setPen(PenMm(mm, 0.5, QColor(0x1F, 0x4E, 0x9A)));
  painter.drawPolyline(line);

  // The fill limit: dashed from each axis to the curve, a dot where they meet.
  const QPointF limit(X(FillLimit.LevelMm), Y(FillLimit.Litres));
  QPen dashed = PenMm(mm, 0.35, QColor(0xC0, 0x1C, 0x28), Qt::DashLine);
  painter.setPen(dashed);
  painter.drawLine(QPointF(limit.x(), area.bottom()), limit);
  painter.drawLine(QPointF(area.left(), limit.y()), limit);
  painter.setPen(Qt::NoPen);
  painter.setBrush(dashed.color());
  painter.drawEllipse(limit, mm(0.8), mm(0.8));
  painter.setBrush(Qt::NoBrush);

  const QString fillText = tr("%1 %: %2 мм, %3 л")
                               .arg(Number(FillLimit.Percent, Separator), Number(FillLimit.LevelMm, Separator),
                                    Number(FillLimit.Litres, Separator));
  painter.setPen(dashed.color());
  painter.setFont(titleFont);
  // Above and to the left of the point: the curve rises to the right, so it
  // passes below that corner. Where the text does not fit there, below and
  // to the right.
  const double textWidth = titles.horizontalAdvance(fillText);
  double textX = limit.x() - mm(2) - textWidth;
  double textY = limit.y() - mm(1.5) - titles.descent();
  if (textX < area.left() + mm(1) || textY - titles.ascent() < area.top()) {
    textX = std::min(limit.x() + mm(2), area.right() - textWidth);
    textY = limit.y() + mm(2) + titles.ascent();
  }
  painter.drawText(QPointF(textX, textY), fillText);
  painter.restore();
}

} // namespace torotare::report
