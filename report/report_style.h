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

// The certificate's sizes on paper, in mm, the same on every page it has.
inline constexpr double LineMm = 5;          // one line of the summary
inline constexpr double CaptionMm = 6.5;     // a caption above a figure
inline constexpr double CellPaddingMm = 1.8; // either side of a cell's text
inline constexpr double BlockGapMm = 5;      // the least room between two blocks of a table
inline constexpr double TableHeaderMm = 6;
inline constexpr double TableRowMm = 4.1;

inline QPen PenMm(const TPaper& paper, double widthMm, const QColor& color, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(color, paper(widthMm), style);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

} // namespace torotare::report
