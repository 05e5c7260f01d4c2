#include "report/calibration_curve.h"

#include "model/number_text.h"
#include "report/column_text.h"
#include "report/report_style.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace torotare::report {

namespace {

QString Number(double value, const std::string& separator) {
  return QString::fromStdString(FloatToStr(value, separator));
}

// One axis: from 0 (or below, for a curve that dips under it) to the first
// tick at or beyond the largest value, in about `count` intervals.
struct TAxis {
  double Low = 0, High = 1, Step = 1;

  static TAxis Spanning(double low, double high, int count) {
    TAxis axis;
    axis.Step = NiceStep(high - low, count);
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
                                     TNumberFormat numbers, std::optional<TFillLevel> fillShown)
    : Points(points), FillLimit(fillLimit), Numbers(std::move(numbers)),
      FillShown(fillShown ? *fillShown : fillLimit) {}

// A level and a volume in the units of the axes; mm and litres as they are.
double TCalibrationCurve::X(double levelMm) const {
  return Numbers.Units.Length == TLengthUnit::Millimetre ? levelMm : static_cast<double>(MmToLength(levelMm, Numbers.Units.Length));
}
double TCalibrationCurve::Y(double litres) const {
  return Numbers.Units.Volume == TVolumeUnit::Litre ? litres
                                            : static_cast<double>(Mm3ToVolume(litres * 1e6L, Numbers.Units.Volume));
}

namespace {

QFont TickFont() { return ReportFont(8); }
QFont TitleFont() { return ReportFont(9); }

TCurveLayout::TLabel LabelAt(const QString& text, const QFontMetricsF& metrics, double left, double top) {
  return {text, QRectF(left, top, metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()),
          top + metrics.ascent()};
}

// The axis over `low` … `high` with the most ticks, up to eight intervals,
// whose labels `fits` the room between two ticks.
template <class TFits>
TAxis AxisThatFits(double low, double high, TFits&& fits) {
  TAxis axis;
  for (int count = 8; count >= 1; --count) {
    axis = TAxis::Spanning(low, high, count);
    if (fits(axis))
      break;
  }
  return axis;
}

// Whether the segment from `a` to `b` has a point in `r` (Liang and Barsky's
// clipping: the segment's parameter narrowed by each edge in turn).
bool SegmentMeetsRect(QPointF a, QPointF b, const QRectF& r) {
  double t0 = 0, t1 = 1;
  const auto clip = [&](double p, double q) {
    if (p == 0)
      return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1)
        return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0)
        return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  return clip(-dx, a.x() - r.left()) && clip(dx, r.right() - a.x()) && clip(-dy, a.y() - r.top()) &&
         clip(dy, r.bottom() - a.y());
}

double Distance(QPointF p, const QRectF& r) {
  const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
  const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
  return std::hypot(dx, dy);
}

// A measured point's ring, in mm.
constexpr double MarkRadiusMm = 0.9;

// The fill limit's label: inside the plot, clear of the axes, the curve, the
// dashed lines and the dot. First where it has always stood (above and to the
// left of the point, the curve rising to the right passing below that
// corner; else below and to the right), then wherever is free nearest the
// point: at a low limit, the point sits in the corner between the curve and
// the x axis, where neither of those has room.
std::optional<TCurveLayout::TLabel> PlaceLimitLabel(const QString& text, const QFontMetricsF& metrics,
                                                    const TPaper& mm, const TCurveLayout& layout) {
  const QPointF limit = layout.Limit;
  const double width = metrics.horizontalAdvance(text);
  const double height = metrics.ascent() + metrics.descent();
  const QRectF inside = layout.Area.adjusted(mm(1), mm(1), -mm(1), -mm(1));
  const double dotRadius = mm(0.8);
  const double clearance = mm(0.6);
  const std::vector<QPointF>& curve = layout.Curve;

  const auto isFree = [&](const QRectF& box) {
    if (!inside.contains(box))
      return false;
    const QRectF wide = box.adjusted(-clearance, -clearance, clearance, clearance);
    if (Distance(limit, wide) <= dotRadius)
      return false;
    for (const QPointF& mark : layout.Marks)
      if (Distance(mark, wide) <= MarkRadiusMm * mm(1))
        return false;
    if (SegmentMeetsRect({limit.x(), layout.Area.bottom()}, limit, wide) ||
        SegmentMeetsRect({layout.Area.left(), limit.y()}, limit, wide))
      return false;
    // The curve runs left to right: only the segments that reach across the
    // box's columns can meet it.
    auto it = std::lower_bound(curve.begin(), curve.end(), wide.left(),
                               [](const QPointF& p, double x) { return p.x() < x; });
    if (it != curve.begin())
      --it;
    for (; it + 1 < curve.end() && it->x() <= wide.right(); ++it)
      if (SegmentMeetsRect(*it, *(it + 1), wide))
        return false;
    return true;
  };
  const auto label = [&](const QRectF& box) {
    return TCurveLayout::TLabel{text, box, box.top() + metrics.ascent()};
  };

  for (const QRectF& box : {QRectF(limit.x() - mm(2) - width, limit.y() - mm(1.5) - height, width, height),
                            QRectF(limit.x() + mm(2), limit.y() + mm(2), width, height)})
    if (isFree(box))
      return label(box);

  std::vector<std::pair<double, QRectF>> places;
  const double step = mm(1);
  for (double top = inside.top(); top + height <= inside.bottom(); top += step)
    for (double left = inside.left(); left + width <= inside.right(); left += step) {
      const QRectF box(left, top, width, height);
      places.emplace_back(Distance(limit, box), box);
    }
  std::stable_sort(places.begin(), places.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, box] : places)
    if (isFree(box))
      return label(box);
  return std::nullopt;
}

} // namespace

TCurveLayout TCalibrationCurve::LayOut(const QPaintDevice& device, const QRectF& box) const {
  const TPaper mm(device);
  TCurveLayout layout;
  double minLevel = 0, maxLevel = 0, minLitres = 0, maxLitres = 0;
  const auto span = [&](const TCurvePoint& p) {
    minLevel = std::min(minLevel, X(p.LevelMm));
    maxLevel = std::max(maxLevel, X(p.LevelMm));
    minLitres = std::min(minLitres, Y(p.Litres));
    maxLitres = std::max(maxLitres, Y(p.Litres));
  };
  std::ranges::for_each(Points, span);
  std::ranges::for_each(Marks, span);
  const QFontMetricsF ticks(TickFont(), &device);
  const QFontMetricsF titles(TitleFont(), &device);
  const double tickHeight = ticks.ascent() + ticks.descent();
  const double gap = mm(1.5);

  // Under the x axis its tick labels, low enough to clear the lowest label
  // of the y axis, which is centred on the axis; then the axis's title.
  const double xTicksBelow = tickHeight / 2 + mm(0.6);
  const double top = box.top() + std::max(mm(3), tickHeight / 2 + mm(0.5));
  const double bottom = box.bottom() - xTicksBelow - tickHeight - gap - titles.height();
  if (!(bottom - top > tickHeight))
    return layout;

  // The y axis's labels one above another, a millimetre apart at least.
  const TAxis y = AxisThatFits(minLitres, maxLitres, [&](const TAxis& axis) {
    return (bottom - top) / axis.Ticks() >= tickHeight + mm(1);
  });
  double widestY = 0;
  for (int i = 0; i <= y.Ticks(); ++i)
    widestY = std::max(widestY, ticks.horizontalAdvance(Number(y.Tick(i), Numbers.DecimalSeparator)));
  const double left = box.left() + titles.height() + gap + widestY + gap;

  // The x axis's labels side by side, two millimetres apart at least; the
  // last, centred on the axis's end, within the box.
  double right = box.right() - mm(4);
  TAxis x;
  for (int pass = 0; pass < 2; ++pass) {
    x = AxisThatFits(minLevel, maxLevel, [&](const TAxis& axis) {
      double widest = 0;
      for (int i = 0; i <= axis.Ticks(); ++i)
        widest = std::max(widest, ticks.horizontalAdvance(Number(axis.Tick(i), Numbers.DecimalSeparator)));
      return (right - left) / axis.Ticks() >= widest + mm(2);
    });
    right = std::min(right, box.right() - ticks.horizontalAdvance(Number(x.Tick(x.Ticks()), Numbers.DecimalSeparator)) / 2);
  }
  if (!(right - left > 0))
    return layout;

  layout.Empty = false;
  layout.Area = QRectF(QPointF(left, top), QPointF(right, bottom));
  const QRectF& area = layout.Area;
  const auto AtX = [&](double levelMm) {
    return area.left() + (X(levelMm) - x.Low) / (x.High - x.Low) * area.width();
  };
  const auto AtY = [&](double litres) {
    return area.bottom() - (Y(litres) - y.Low) / (y.High - y.Low) * area.height();
  };
  // Ticks are in the units of the axes already.
  const auto TickX = [&](double level) { return area.left() + (level - x.Low) / (x.High - x.Low) * area.width(); };
  const auto TickY = [&](double volume) { return area.bottom() - (volume - y.Low) / (y.High - y.Low) * area.height(); };

  for (int i = 0; i <= x.Ticks(); ++i) {
    const QString text = Number(x.Tick(i), Numbers.DecimalSeparator);
    layout.XTicks.push_back(
        LabelAt(text, ticks, TickX(x.Tick(i)) - ticks.horizontalAdvance(text) / 2, area.bottom() + xTicksBelow));
  }
  for (int i = 0; i <= y.Ticks(); ++i) {
    const QString text = Number(y.Tick(i), Numbers.DecimalSeparator);
    layout.YTicks.push_back(
        LabelAt(text, ticks, area.left() - gap - ticks.horizontalAdvance(text), TickY(y.Tick(i)) - tickHeight / 2));
  }
  const QString levelTitle = tr("Уровень, %1").arg(UnitText(tables::TQuantity::Level, Numbers.Units));
  layout.XTitle = LabelAt(levelTitle, titles, area.center().x() - titles.horizontalAdvance(levelTitle) / 2,
                          box.bottom() - titles.height());
  const QString litresTitle = tr("Объём, %1").arg(UnitText(tables::TQuantity::Volume, Numbers.Units));
  const double litresWidth = titles.horizontalAdvance(litresTitle);
  layout.YTitle = {litresTitle,
                   QRectF(box.left(), area.center().y() - litresWidth / 2, titles.ascent() + titles.descent(),
                          litresWidth),
                   box.left() + titles.ascent()};

  layout.Curve.reserve(Points.size());
  for (const TCurvePoint& p : Points)
    layout.Curve.emplace_back(AtX(p.LevelMm), AtY(p.Litres));
  layout.Limit = QPointF(AtX(FillLimit.LevelMm), AtY(FillLimit.Litres));
  for (const TCurvePoint& p : Marks)
    layout.Marks.emplace_back(AtX(p.LevelMm), AtY(p.Litres));
  const QString fillText = tr("%1 %: %2 %3, %4 %5")
                               .arg(Number(FillShown.Percent, Numbers.DecimalSeparator), Number(FillShown.LevelMm, Numbers.DecimalSeparator),
                                    UnitText(tables::TQuantity::Level, Numbers.Units), Number(FillShown.Litres, Numbers.DecimalSeparator),
                                    UnitText(tables::TQuantity::Volume, Numbers.Units));
  layout.LimitLabel = PlaceLimitLabel(fillText, titles, mm, layout);
  return layout;
}

void TCalibrationCurve::Paint(QPainter& painter, const QRectF& box) const {
  const TPaper mm(*painter.device());
  const TCurveLayout layout = LayOut(*painter.device(), box);
  if (layout.Empty)
    return;
  const QRectF& area = layout.Area;
  painter.save();

  // The grid and the tick labels.
  painter.setPen(PenMm(mm, 0.1, QColor(0xC8, 0xC8, 0xC8)));
  for (const auto& tick : layout.XTicks)
    painter.drawLine(QPointF(tick.Box.center().x(), area.top()), QPointF(tick.Box.center().x(), area.bottom()));
  for (const auto& tick : layout.YTicks)
    painter.drawLine(QPointF(area.left(), tick.Box.center().y()), QPointF(area.right(), tick.Box.center().y()));
  painter.setPen(Qt::black);
  painter.setFont(TickFont());
  for (const auto& tick : layout.XTicks)
    painter.drawText(QPointF(tick.Box.left(), tick.Baseline), tick.Text);
  for (const auto& tick : layout.YTicks)
    painter.drawText(QPointF(tick.Box.left(), tick.Baseline), tick.Text);

  // The axes and their titles.
  painter.setPen(PenMm(mm, 0.25, Qt::black));
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  painter.drawLine(area.bottomLeft(), area.topLeft());
  painter.setFont(TitleFont());
  painter.drawText(QPointF(layout.XTitle.Box.left(), layout.XTitle.Baseline), layout.XTitle.Text);
  painter.save();
  painter.translate(layout.YTitle.Baseline, layout.YTitle.Box.bottom());
  painter.rotate(-90);
  painter.drawText(QPointF(0, 0), layout.YTitle.Text);
  painter.restore();

  // The curve itself.
  painter.setPen(PenMm(mm, 0.5, QColor(0x1F, 0x4E, 0x9A)));
  painter.drawPolyline(layout.Curve.data(), static_cast<int>(layout.Curve.size()));

  // Measured points as rings, so that the curve shows through them.
  if (!layout.Marks.empty()) {
    painter.setPen(PenMm(mm, 0.3, QColor(0x26, 0x26, 0x26)));
    painter.setBrush(Qt::NoBrush);
    for (const QPointF& mark : layout.Marks)
      painter.drawEllipse(mark, mm(MarkRadiusMm), mm(MarkRadiusMm));
  }

  // The fill limit: dashed from each axis to the curve, a dot where they meet.
  const QPointF limit = layout.Limit;
  QPen dashed = PenMm(mm, 0.35, QColor(0xC0, 0x1C, 0x28), Qt::DashLine);
  painter.setPen(dashed);
  painter.drawLine(QPointF(limit.x(), area.bottom()), limit);
  painter.drawLine(QPointF(area.left(), limit.y()), limit);
  painter.setPen(Qt::NoPen);
  painter.setBrush(dashed.color());
  painter.drawEllipse(limit, mm(0.8), mm(0.8));
  painter.setBrush(Qt::NoBrush);
  if (layout.LimitLabel) {
    painter.setPen(dashed.color());
    painter.drawText(QPointF(layout.LimitLabel->Box.left(), layout.LimitLabel->Baseline), layout.LimitLabel->Text);
  }
  painter.restore();
}

} // namespace torotare::report
