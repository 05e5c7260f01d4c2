#include "report/dial.h"

#include "model/angles.h"
#include "model/errors.h"
#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/tare_table.h"
#include "report/column_text.h"
#include "report/report_files.h"
#include "report/report_style.h"
#include "report/title_text.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace torotare::report {

namespace {

const QColor FillLimitColour(0xC0, 0x1C, 0x28);
const QColor SwingColour(0xD8, 0xD8, 0xD8);

// The PNG is a 125 × 125 mm picture at 8 dots per mm, as the curve's.
constexpr int DialDotsPerMeter = 8000;

// The title: one line from 11 points down to 9, else wrapped at 9.
constexpr double DialTitlePoints = 11;
constexpr double LeastDialTitlePoints = 9;
constexpr int DialTitleLines = 3;

} // namespace

TDial::TDial(const TFittedFloatGauge& gauge, TNumberFormat numbers) : Gauge(gauge), Numbers(std::move(numbers)) {}

QPointF TDial::PointAt(QPointF centre, double radius, double angleDeg) {
  return {centre.x() + radius * SinDeg(angleDeg), centre.y() + radius * CosDeg(angleDeg)};
}

QString TDial::MarkLabel(const TDialMark& mark) const {
  return tr("%1 %").arg(QString::fromStdString(Numbers.Text(mark.SharePercent)));
}

QString TDial::AngleText(double degrees) const {
  return QString::fromStdString(Numbers.Text(std::round(degrees * 10) / 10)) + u'°';
}

void TDial::Paint(QPainter& painter, const QRectF& box) const {
  const TPaper mm(*painter.device());
  const QFont scaleFont = ReportFont(7), markFont = ReportFont(8.5, true);
  const QFontMetricsF scaleMetrics(scaleFont, painter.device()), markMetrics(markFont, painter.device());
  // Room outside the face for the degree labels.
  const double outside = scaleMetrics.horizontalAdvance(QStringLiteral("-180°")) + mm(1.5);
  const double radius = std::max(0.0, std::min(box.width(), box.height()) / 2 - outside);
  if (radius <= 0)
    return;
  const QPointF centre = box.center();
  const double lowest = Gauge.Gauge.Swing.LowestDeg, highest = Gauge.Gauge.Swing.HighestDeg;
  painter.save();

  // The face.
  painter.setPen(PenMm(mm, 0.4, Qt::black));
  painter.setBrush(QColor(0xFA, 0xFA, 0xFA));
  painter.drawEllipse(centre, radius, radius);
  painter.setBrush(Qt::NoBrush);

  // The swing: a band along the rim from the lowest angle to the highest.
  // Qt counts arcs in sixteenths of a degree, counter-clockwise from 3
  // o'clock; the needle's 0° points to 6 o'clock, its angles also growing
  // counter-clockwise on the face.
  const double band = radius * 0.08;
  QPen swingPen(SwingColour, band);
  swingPen.setCapStyle(Qt::FlatCap);
  painter.setPen(swingPen);
  const double rimRadius = radius - band / 2 - mm(0.6);
  const QRectF rim(centre.x() - rimRadius, centre.y() - rimRadius, 2 * rimRadius, 2 * rimRadius);
  painter.drawArc(rim, static_cast<int>(std::lround((lowest - 90) * 16)),
                  static_cast<int>(std::lround((highest - lowest) * 16)));

  // The degree scale over the swing: a tick every 5°, longer every 10°, a
  // label every 30°, and the swing's ends.
  painter.setFont(scaleFont);
  for (int degrees = static_cast<int>(std::ceil(lowest / 5)) * 5; degrees <= highest + 1e-9; degrees += 5) {
    const double inner = radius - (degrees % 10 == 0 ? band * 1.6 : band);
    painter.setPen(PenMm(mm, 0.15, QColor(0x60, 0x60, 0x60)));
    painter.drawLine(PointAt(centre, inner, degrees), PointAt(centre, radius, degrees));
    if (degrees % 30 == 0) {
      const QString text = AngleText(degrees);
      const QPointF at = PointAt(centre, radius + mm(1) + outside / 2, degrees);
      painter.setPen(QColor(0x50, 0x50, 0x50));
      painter.drawText(QPointF(at.x() - scaleMetrics.horizontalAdvance(text) / 2,
                               at.y() + (scaleMetrics.ascent() - scaleMetrics.descent()) / 2),
                       text);
    }
  }

  // The marks, the fill limit last and in red. A mark the float cannot
  // follow (it lies at an end of its swing) is dashed. Each label stands on
  // its mark's line inside the face, as far out as it stays clear of the
  // labels already placed and of the pivot: the fill limit lies close to a
  // quarter's mark, and moves in toward the centre.
  const auto& marks = Gauge.Gauge.Marks;
  std::vector<QRectF> placed = {QRectF(centre - QPointF(mm(2), mm(2)), QSizeF(mm(4), mm(4)))};
  painter.setFont(markFont);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const TDialMark& mark = marks[i];
    const bool limit = i + 1 == marks.size();
    const QColor colour = limit ? FillLimitColour : Qt::black;
    painter.setPen(PenMm(mm, 0.6, colour, mark.Floating ? Qt::SolidLine : Qt::DashLine));
    painter.drawLine(PointAt(centre, radius * 0.55, mark.AngleDeg), PointAt(centre, radius - mm(0.3), mark.AngleDeg));
    const QString text = MarkLabel(mark) + (mark.Floating ? QString() : QStringLiteral("*"));
    const QSizeF size(markMetrics.horizontalAdvance(text), markMetrics.ascent() + markMetrics.descent());
    QRectF box;
    for (double share = 0.43; share > 0.05; share -= 0.02) {
      const QPointF at = PointAt(centre, radius * share, mark.AngleDeg);
      box = QRectF(at - QPointF(size.width() / 2, size.height() / 2), size);
      if (std::none_of(placed.begin(), placed.end(), [&](const QRectF& other) { return other.intersects(box); }))
        break;
    }
    placed.push_back(box);
    painter.setPen(colour);
    painter.drawText(QPointF(box.left(), box.top() + markMetrics.ascent()), text);
  }

  // The pivot.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawEllipse(centre, mm(1.2), mm(1.2));
  painter.restore();
}

void WriteDialPicture(const std::string& path, const TFittedFloatGauge& gauge, const std::string& serial,
                      const TNumberFormat& numbers) {
  const TUnits& units = numbers.Units;
  QImage image(DialPictureWidth, DialPictureHeight, QImage::Format_RGB32);
  image.setDotsPerMeterX(DialDotsPerMeter);
  image.setDotsPerMeterY(DialDotsPerMeter);
  CheckSerial(serial);
  const TPaper mm(image);
  const QString caption = serial.empty()
                              ? TDial::tr("Шкала поплавкового указателя")
                              : TDial::tr("Шкала поплавкового указателя № %1").arg(QString::fromStdString(serial));
  const TFittedTitle title(caption, DialPictureWidth - mm(8), DialTitlePoints, LeastDialTitlePoints, DialTitleLines,
                           &image);
  if (!title.Fits())
    throw Exception("The serial number is too long to fit in three lines of the dial's title");

  const TDial dial(gauge, numbers);
  // Under the face: each mark's angle and litres, two columns of three.
  const auto& marks = gauge.Gauge.Marks;
  QStringList legend;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const TDialMark& mark = marks[i];
    const double volume = mark.SharePercent == 100 ? gauge.Gauge.TotalMm3 : gauge.Gauge.TotalMm3 * mark.SharePercent / 100;
    const QString shown = QString::fromStdString(
        numbers.Text(tables::Shown(tables::TQuantity::Volume, volume, units)));
    QString line = TDial::tr("%1 — %2, %3 %4")
                       .arg(dial.MarkLabel(mark), dial.AngleText(mark.AngleDeg), shown,
                            UnitText(tables::TQuantity::Volume, units));
    if (i + 1 == marks.size())
      line = TDial::tr("%1 — предел заполнения").arg(line);
    legend << line + (mark.Floating ? QString() : QStringLiteral("*"));
  }
  const bool ends = std::any_of(marks.begin(), marks.end(), [](const TDialMark& m) { return !m.Floating; });
  const QString note = TDial::tr("0° — рычаг вниз, углы растут против часовой стрелки") +
                       (ends ? TDial::tr("; * поплавок у конца хода") : QString());

  WritePicture(path, image, TDial::tr("Шкала поплавкового указателя"), [&](QPainter& painter) {
    const QRectF page(0, 0, DialPictureWidth, DialPictureHeight);
    painter.fillRect(page, Qt::white);
    painter.setPen(Qt::black);
    title.Draw(painter, QPointF(mm(4), mm(3)));
    const QFont font = ReportFont(7);
    const QFontMetricsF metrics(font, painter.device());
    const int rows = (static_cast<int>(legend.size()) + 1) / 2;
    const double legendHeight = (rows + 1) * metrics.lineSpacing();
    const double top = mm(5) + title.Height();
    const QRectF face(mm(4), top, DialPictureWidth - mm(8), DialPictureHeight - top - legendHeight - mm(5));
    dial.Paint(painter, face);
    painter.setFont(font);
    // The second column starts past the first's longest line.
    double firstWidth = 0;
    for (int index = 0; index < rows; ++index)
      firstWidth = std::max(firstWidth, metrics.horizontalAdvance(legend[index]));
    double y = face.bottom() + mm(2) + metrics.ascent();
    for (int row = 0; row < rows; ++row, y += metrics.lineSpacing())
      for (int column = 0; column < 2; ++column) {
        const int index = column * rows + row;
        if (index >= legend.size())
          continue;
        painter.setPen(index + 1 == legend.size() ? FillLimitColour : QColor(Qt::black));
        painter.drawText(QPointF(mm(6) + column * (firstWidth + mm(10)), y), legend[index]);
      }
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.drawText(QPointF(mm(6), y), note);
  });
}

} // namespace torotare::report
