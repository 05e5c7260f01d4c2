#pragma once

// A PDF read back through poppler's command-line tools, as a user checks one.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace torotare::report::testing {

inline QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The text in drawing order (pdftotext -raw), of pages `first` to `last`
// (0 for the end).
inline QString PdfText(const QString& path, int first = 1, int last = 0) {
  QStringList arguments{"-raw", "-f", QString::number(first)};
  if (last > 0)
    arguments << "-l" << QString::number(last);
  return RunTool("pdftotext", arguments << path << "-");
}

inline int PdfPageCount(const QString& path) {
  const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(RunTool("pdfinfo", {path}));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The fonts pdffonts lists, each with whether it is embedded.
inline std::vector<std::pair<QString, bool>> PdfFonts(const QString& path) {
  std::vector<std::pair<QString, bool>> fonts;
  const QStringList lines = RunTool("pdffonts", {path}).split('\n', Qt::SkipEmptyParts);
  // Two heading lines; then name, type words, encoding, and emb sub uni.
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QStringList fields = lines[i].split(' ', Qt::SkipEmptyParts);
    if (fields.size() >= 7)
      fonts.emplace_back(fields.front(), fields[fields.size() - 5] == "yes");
  }
  return fonts;
}

// Each word of a page with its box in points (pdftotext -bbox), in drawing
// order.
struct TPdfWord {
  QString Text;
  QRectF Box;
};

inline std::vector<TPdfWord> PdfWords(const QString& path, int page) {
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<TPdfWord> words;
  const QString html =
      RunTool("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return words;
}

} // namespace torotare::report::testing
