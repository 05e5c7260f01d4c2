#include "report/title_text.h"

#include "model/errors.h"
#include "model/name_text.h"
#include "report/certificate.h"
#include "report/report_style.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStringDecoder>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <algorithm>

namespace torotare::report {

namespace {

QString CodePoints(const QString& text) {
  QStringList points;
  for (const char32_t c : text.toUcs4())
    points << QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
  return points.join(u' ');
}

// Whether every glyph of `text` comes from a font that has it: a font that
// lacks one, the family asked for and every fallback alike, gives glyph 0,
// the empty box; text no font serves at all comes with no usable font.
bool HasEveryGlyph(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (layout.createLine().isValid()) {
  }
  layout.endLayout();
  qsizetype glyphCount = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    // With no font file loaded, Qt lays text out in a stand-in of boxes,
    // a font without a file's tables.
    if (!run.rawFont().isValid() || run.rawFont().fontTable("head").isEmpty())
      return false;
    const QList<quint32> glyphs = run.glyphIndexes();
    if (std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end())
      return false;
    glyphCount += glyphs.size();
  }
  return glyphCount > 0 || text.trimmed().isEmpty();
}

bool IsUnprintable(char32_t c) {
  switch (QChar::category(c)) {
  case QChar::Other_Control:
  case QChar::Separator_Line:
  case QChar::Separator_Paragraph:
    return true;
  default:
    return QChar::isNonCharacter(c);
  }
}

} // namespace

void CheckReportFonts() {
  // The words every page and picture has, in the user's language, and digits.
  const QString sample = TCertificateWriter::tr("Градуировочная таблица") + QStringLiteral(" 0123456789,.%");
  const auto drawn = [&](bool bold) { return HasEveryGlyph(sample, ReportFont(9, bold)); };
  if (!drawn(false) || !drawn(true))
    throw Exception("No font could be loaded to draw the text of the certificate or picture: install a font "
                    "(fonts-dejavu-core), or raise the limit of open files (ulimit -n) if it is low");
}

void CheckSerial(const std::string& serial) {
  CheckReportFonts();
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(QByteArrayView(serial.data(), static_cast<qsizetype>(serial.size())));
  if (decoder.hasError())
    throw Exception("The serial number is not UTF-8 text");
  // Before any layout: a title is laid out in time that grows with its length.
  if (const std::optional<std::string> fault = NameFault(serial))
    throw Exception("The serial number " + *fault);
  for (const char32_t c : text.toUcs4())
    if (IsUnprintable(c))
      throw Exception("The serial number holds a character that cannot be printed, " +
                      CodePoints(QString::fromUcs4(&c, 1)).toStdString());

  // The titles are bold, and a bold face may lack what the regular one has.
  const QFont font = ReportFont(11, true);
  if (HasEveryGlyph(text, font))
    return;
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype from = 0, to = clusters.toNextBoundary(); to > from; from = to, to = clusters.toNextBoundary()) {
    const QString cluster = text.mid(from, to - from);
    if (!HasEveryGlyph(cluster, font))
      throw Exception("The serial number holds a character that no installed font can print: " +
                      cluster.toStdString() + " (" + CodePoints(cluster).toStdString() + ")");
  }
  throw Exception("The serial number holds characters that no installed font can print together");
}

TFittedTitle::TFittedTitle(const QString& text, double width, double maxPoints, double minPoints, int maxLines,
                           QPaintDevice* device)
    : Text(text), LineWidth(width), MaxLines(maxLines), Device(device) {
  for (double points = maxPoints; points >= minPoints - 1e-9; points -= 0.5) {
    LayOut(points, false);
    if (Layout->lineAt(0).naturalTextWidth() <= LineWidth)
      return;
  }
  LayOut(minPoints, true);
}

void TFittedTitle::LayOut(double points, bool wrap) {
  Font = ReportFont(points, true);
  Layout = std::make_unique<QTextLayout>(Text, Font, Device);
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  Layout->setTextOption(option);
  Layout->beginLayout();
  double y = 0;
  LineCount = 0;
  for (QTextLine line = Layout->createLine(); line.isValid(); line = Layout->createLine()) {
    line.setLineWidth(LineWidth);
    line.setPosition(QPointF(0, y));
    y += line.height();
    ++LineCount;
  }
  Layout->endLayout();
  TextHeight = y;
}

double TFittedTitle::FirstBaseline() const {
  const QTextLine first = Layout->lineAt(0);
  return first.y() + first.ascent();
}

double TFittedTitle::Width() const {
  double widest = 0;
  for (int i = 0; i < Layout->lineCount(); ++i)
    widest = std::max(widest, Layout->lineAt(i).naturalTextWidth());
  return widest;
}

void TFittedTitle::Draw(QPainter& painter, QPointF topLeft) const { Layout->draw(&painter, topLeft); }

} // namespace torotare::report
