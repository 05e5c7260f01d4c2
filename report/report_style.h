#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

namespace torotare::report {

// The report's one typeface. DejaVu Sans carries Cyrillic, may be embedded in
// a PDF and is on every machine the program is packaged for; where it is
// missing, Qt's sans-serif stands in.
inline QFont ReportFont(double points, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Lengths on paper: the report is laid out in millimetres and drawn in the
// device's own units, whatever its resolution (a PDF, a printer, a picture).
class TPaper {
public:
  explicit TPaper(const QPaintDevice& device) : DotsPerMm(device.logicalDpiX() / 25.4) {}

  double operator()(double mm) const { return mm * DotsPerMm; }
  double ToMm(double dots) const { return dots / DotsPerMm; }
  double Dots() const { return DotsPerMm; }

private:
  double DotsPerMm;
};

inline QPen PenMm(const TPaper& paper, double widthMm, const QColor& color, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(color, paper(widthMm), style);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

} // namespace torotare::report
