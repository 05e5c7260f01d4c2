#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <string>

class QPaintDevice;
class QPainter;

namespace torotare::report {

// Raises torotare::Exception when the report's own text cannot be drawn: no
// font was loaded (fontconfig short of open files, or no font installed) or
// none has the letters of the user's language. A PDF of black bars or a
// picture of empty boxes is never written. Looks at the fonts, so a
// QGuiApplication must exist.
void CheckReportFonts();

// Checks the fonts (CheckReportFonts), then raises torotare::Exception,
// naming the first culprit, when the serial number
// cannot stand in a title of the certificate or the curve as typed: text that
// is not UTF-8; what NameFault refuses (a name too long, an invisible
// character that changes how the text is shown); a control character or a line or paragraph separator (an SVG
// cannot hold the controls, and none of them can be printed); a character
// that no installed font has, which would print as an empty box. Looks at the
// fonts, so a QGuiApplication must exist.
void CheckSerial(const std::string& serial);

// A bold title laid out to fit `width` device units: on one line at the
// largest size from `maxPoints` down to `minPoints` (in half points) that
// fits, else wrapped at `minPoints` into as few lines as it takes, at most
// `maxLines` (Fits() tells). Lines break between words where they can,
// anywhere in a word too long for a line.
class TFittedTitle {
public:
  TFittedTitle(const QString& text, double width, double maxPoints, double minPoints, int maxLines,
               QPaintDevice* device);

  bool Fits() const { return LineCount <= MaxLines; }
  int Lines() const { return LineCount; }
  double Points() const { return Font.pointSizeF(); }
  // From the top of the first line to the bottom of the last.
  double Height() const { return TextHeight; }
  double FirstBaseline() const;
  // The widest line's width.
  double Width() const;

  void Draw(QPainter& painter, QPointF topLeft) const;

private:
  void LayOut(double points, bool wrap);

  QString Text;
  double LineWidth;
  int MaxLines;
  QPaintDevice* Device;
  QFont Font;
  std::unique_ptr<QTextLayout> Layout;
  int LineCount = 0;
  double TextHeight = 0;
};

} // namespace torotare::report
