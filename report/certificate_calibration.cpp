#include "report/certificate_calibration.h"

#include "model/fill_level.h"
#include "model/number_text.h"
#include "report/calibration_curve.h"
#include "report/column_text.h"
#include "tables/columns.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace torotare::report {

namespace {

// Sizes of these pages' own, in millimetres of paper; the certificate's
// shared ones are in report_style.h.
constexpr double SignatureLineMm = 7;
constexpr double WaterCurveMm = 85; // the measured points' curve, its caption included

QFont LineFont() { return ReportFont(9.5); }
QFont CaptionFont() { return ReportFont(10.5, true); }

constexpr int PointColumns = 6;

} // namespace

TCalibrationPainter::TCalibrationPainter(QPainter& painter, const run::TAssembly& input,
                                         const TCertificateFigures& figures, const TReportLocale& locale)
    : Painter(painter), Mm(*painter.device()), Input(input), Figures(figures), Locale(locale) {}

QString TCalibrationPainter::Number(double value) const {
  return QString::fromStdString(Input.Numbers().Text(value));
}

QString TCalibrationPainter::Percent(double value) const { return Number(RoundToHundredth(value)); }

// A length in the certificate's length unit, to 0.01 of it; mm as given.
QString TCalibrationPainter::Length(double mm) const {
  return Number(Input.Units().Length == TLengthUnit::Millimetre ? mm
                                                              : RoundToHundredth(static_cast<double>(
                                                                    MmToLength(mm, Input.Units().Length))));
}

QString TCalibrationPainter::LengthUnit() const { return UnitText(tables::TQuantity::Level, Input.Units()); }
QString TCalibrationPainter::VolumeUnit() const { return UnitText(tables::TQuantity::Volume, Input.Units()); }

double TCalibrationPainter::PaintStatement(double top, double width) {
  const TCalibration& calibration = Input.Calibration();
  std::vector<std::pair<QString, QString>> lines;

  const QString limit = Number(calibration.WaterDraw ? calibration.WaterDraw->MaxDeviationPercent : 0);
  if (const auto& fit = calibration.WaterDraw) {
    const QString verdict =
        fit->Passes ? tr("соответствует допуску ±%1 %").arg(limit) : tr("не соответствует допуску ±%1 %").arg(limit);
    lines.emplace_back(tr("Метод"), tr("объёмный (налив воды): точек %1, K = %2, δ = %3 %6, наибольшее отклонение "
                                       "%4 % — %5")
                                        .arg(QString::number(fit->Points.size()),
                                             Number(StatedVolumeFactor(fit->VolumeFactor)),
                                             Length(RoundToHundredth(fit->ZeroOffsetMm)),
                                             Percent(fit->LargestDeviationPercent), verdict, LengthUnit()));
  } else {
    lines.emplace_back(tr("Метод"), tr("расчётный, по размерам"));
  }
  lines.emplace_back(tr("Опорная температура"), tr("%1 °C").arg(Number(calibration.Shell.ReferenceTemperatureC)));
  if (calibration.TemperatureC)
    lines.emplace_back(tr("Температура стенки"),
                       tr("%1 °C: объёмы ×(1 + 3α·(t − %2 °C)), α = %3·10⁻⁶ 1/K")
                           .arg(Number(*calibration.TemperatureC), Number(calibration.Shell.ReferenceTemperatureC),
                                Number(calibration.Shell.LinearExpansionPerK * 1e6)));
  QString zero = tr("от дна полости, на толщину стенки (%1 %2) выше наружного дна")
                     .arg(Length(Input.Run().Tank.Dimensions.WallThickness), LengthUnit());
  if (calibration.WaterDraw && RoundToHundredth(calibration.WaterDraw->ZeroOffsetMm) != 0) {
    const double offset = RoundToHundredth(calibration.WaterDraw->ZeroOffsetMm);
    zero += offset > 0 ? tr("; нуль шкалы уровнемера на %1 %2 выше дна").arg(Length(offset), LengthUnit())
                       : tr("; нуль шкалы уровнемера на %1 %2 ниже дна").arg(Length(-offset), LengthUnit());
  }
  lines.emplace_back(tr("Уровень отсчитывается"), zero);
  lines.emplace_back(tr("Номинальная вместимость"), tr("%1 %2").arg(Number(Figures.NameplateVolume), VolumeUnit()));
  if (calibration.Tolerances.Any()) {
    const TTolerances& t = calibration.Tolerances;
    QStringList given;
    const auto add = [&](double tolerance, const QString& text) {
      if (tolerance > 0)
        given << text.arg(Length(tolerance));
    };
    add(t.OuterDiameterMm, tr("наружный диаметр ±%1"));
    add(t.InnerDiameterMm, tr("внутренний диаметр ±%1"));
    add(t.OverallHeightMm, tr("высота ±%1"));
    add(t.WallThicknessMm, tr("толщина стенки ±%1"));
    lines.emplace_back(tr("Допуски, %1").arg(LengthUnit()), given.join(QStringLiteral(", ")));
  }
  if (Figures.TotalUncertainty)
    lines.emplace_back(tr("Неопределённость"),
                       tr("полного объёма ±%1 %3 (k = 2); наихудший случай ±%2 %3")
                           .arg(Number(tables::Shown(tables::TQuantity::Uncertainty,
                                                     Figures.TotalUncertainty->ExpandedLitres * 1e6, Input.Units())),
                                Number(tables::Shown(tables::TQuantity::Uncertainty,
                                                     Figures.TotalUncertainty->WorstCaseLitres * 1e6, Input.Units())),
                                VolumeUnit()));

  const QFont font = LineFont();
  const QFontMetricsF metrics(font, Painter.device());
  const QFontMetricsF captionMetrics(CaptionFont(), Painter.device());
  double labelWidth = 0;
  for (const auto& line : lines)
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(line.first + QStringLiteral(":")));
  const double valueLeft = labelWidth + Mm(3);
  const double valueWidth = std::max(Mm(20), width - valueLeft);
  Painter.setPen(Qt::black);
  Painter.setFont(CaptionFont());
  Painter.drawText(QPointF(0, top + captionMetrics.ascent()), tr("Градуировка"));
  Painter.setFont(font);
  double y = top + Mm(CaptionMm);
  for (const auto& [label, value] : lines) {
    // A long value wraps under itself; its lines as far apart as the list's.
    const QRectF box = metrics.boundingRect(QRectF(valueLeft, y, valueWidth, 1e6), Qt::TextWordWrap, value);
    const int wrapped = std::max(1, static_cast<int>(std::lround(box.height() / metrics.lineSpacing())));
    Painter.drawText(QPointF(0, y + metrics.ascent()), label + QStringLiteral(":"));
    Painter.drawText(QRectF(valueLeft, y, valueWidth, box.height()), Qt::TextWordWrap, value);
    y += Mm(LineMm) + (wrapped - 1) * metrics.lineSpacing();
  }
  return y - top + Mm(2);
}

double TCalibrationPainter::SignatureHeight() const { return Mm(2 * SignatureLineMm + 2); }

void TCalibrationPainter::PaintSignatures(double top, double width) {
  const QFont font = LineFont();
  const QFontMetricsF metrics(font, Painter.device());
  Painter.setFont(font);
  Painter.setPen(Qt::black);
  const double first = top + Mm(2) + Mm(SignatureLineMm) - metrics.descent();
  const double second = first + Mm(SignatureLineMm);
  Painter.drawText(QPointF(0, first), tr("Градуировку выполнил: ______________________"));
  const QString checked = tr("Проверил: ______________________");
  Painter.drawText(QPointF(std::max(width / 2, width - metrics.horizontalAdvance(checked)), first), checked);
  Painter.drawText(QPointF(0, second), tr("Дата: ______________"));
}

QString TCalibrationPainter::PointCell(std::size_t index, int column) const {
  const TWaterDrawResidual& point = Input.Calibration().WaterDraw->Points[index];
  switch (column) {
  case 0: return QString::number(index + 1);
  case 1: return Length(point.LevelMm);
  case 2: return Number(StatedFitVolume(point.MeasuredLitres, Input.Units().Volume));
  case 3: return Number(StatedFitVolume(point.FittedLitres, Input.Units().Volume));
  case 4: return Number(StatedFitVolume(point.ResidualLitres, Input.Units().Volume));
  default: return point.ResidualPercent ? Percent(*point.ResidualPercent) : QString();
  }
}

TCalibrationPainter::TPointsLayout TCalibrationPainter::LayOutPoints(double top, double bottom) const {
  TPointsLayout layout;
  // The caption, two lines of the fit, the curve, then the table.
  const double tableTop = top + Mm(CaptionMm) + 2 * Mm(LineMm) + Mm(WaterCurveMm);
  const auto rowsBetween = [&](double from) {
    return static_cast<std::int64_t>(std::floor((bottom - from - Mm(TableHeaderMm)) / Mm(TableRowMm) + 1e-9));
  };
  layout.CurveHeight = Mm(WaterCurveMm);
  layout.FirstRows = std::max<std::int64_t>(0, rowsBetween(tableTop));
  layout.RowsPerPage = std::max<std::int64_t>(1, rowsBetween(top + Mm(CaptionMm)));
  return layout;
}

int TCalibrationPainter::WaterDrawPageCount(double top, double bottom, double) const {
  if (!Input.Calibration().WaterDraw)
    return 0;
  const TPointsLayout layout = LayOutPoints(top, bottom);
  const auto points = static_cast<std::int64_t>(Input.Calibration().WaterDraw->Points.size());
  const std::int64_t rest = std::max<std::int64_t>(0, points - layout.FirstRows);
  return static_cast<int>(1 + (rest + layout.RowsPerPage - 1) / layout.RowsPerPage);
}

void TCalibrationPainter::PaintWaterDrawPage(int page, double top, double bottom, double width) {
  const TWaterDrawFit& fit = *Input.Calibration().WaterDraw;
  const TPointsLayout layout = LayOutPoints(top, bottom);
  const QFont font = LineFont();
  const QFontMetricsF metrics(font, Painter.device());
  const QFontMetricsF captionMetrics(CaptionFont(), Painter.device());
  Painter.setPen(Qt::black);
  Painter.setFont(CaptionFont());
  Painter.drawText(QPointF(0, top + captionMetrics.ascent()),
                   page == 0 ? tr("Измерено и рассчитано") : tr("Измерено и рассчитано (продолжение)"));
  double y = top + Mm(CaptionMm);

  std::int64_t first = 0, count = layout.FirstRows;
  if (page == 0) {
    Painter.setFont(font);
    const QString limit = Number(fit.MaxDeviationPercent);
    for (const QString& text :
         {tr("K = %1, δ = %2 %3: при показании уровнемера h полость держит K·V(h + δ), где V — объём по чертежу")
              .arg(Number(StatedVolumeFactor(fit.VolumeFactor)), Length(RoundToHundredth(fit.ZeroOffsetMm)),
                   LengthUnit()),
          (fit.Passes ? tr("Наибольшее отклонение %1 % (точка %2): соответствует допуску ±%3 %")
                      : tr("Наибольшее отклонение %1 % (точка %2): не соответствует допуску ±%3 %"))
              .arg(Percent(fit.LargestDeviationPercent), QString::number(fit.LargestDeviationPoint + 1), limit)}) {
      // A line too long for the page (a long translation) wraps; the page's
      // rows are counted for one line each, and the curve below gives way.
      const QRectF box = metrics.boundingRect(QRectF(0, y, width, 1e6), Qt::TextWordWrap, text);
      Painter.drawText(QRectF(0, y, width, box.height()), Qt::TextWordWrap, text);
      y += Mm(LineMm) + std::max(0.0, box.height() - metrics.lineSpacing());
    }

    Painter.setFont(CaptionFont());
    Painter.drawText(QPointF(0, y + captionMetrics.ascent()), tr("Градуировочная кривая и измеренные точки"));
    std::vector<TCurvePoint> measured;
    measured.reserve(fit.Points.size());
    for (const TWaterDrawResidual& point : fit.Points)
      measured.push_back({point.LevelMm, point.MeasuredLitres});
    TCalibrationCurve curve(Figures.Curve, Figures.FillLimit, Input.Numbers(), Figures.FillShown);
    curve.MarkPoints(std::move(measured));
    const double curveBottom = top + Mm(CaptionMm) + 2 * Mm(LineMm) + layout.CurveHeight;
    curve.Paint(Painter, QRectF(0, y + Mm(CaptionMm), width, curveBottom - y - Mm(CaptionMm) - Mm(2)));
    y = curveBottom;
  } else {
    first = layout.FirstRows + (page - 1) * layout.RowsPerPage;
    count = layout.RowsPerPage;
  }
  const auto total = static_cast<std::int64_t>(fit.Points.size());
  count = std::min(count, total - first);
  if (count <= 0)
    return;

  // The columns: number, level, measured, fitted, residual volume and per cent.
  const std::array<QString, PointColumns> titles = {
      tr("№"), tr("Уровень, %1").arg(LengthUnit()), tr("Измерено, %1").arg(VolumeUnit()),
      tr("Рассчитано, %1").arg(VolumeUnit()), tr("Разность, %1").arg(VolumeUnit()), tr("Разность, %")};
  const auto cellText = [&](std::int64_t index, int column) { return PointCell(static_cast<std::size_t>(index), column); };
  // Widths for every point, not only this page's, so that the pages line up;
  // long units ("гал США") and translations may need a smaller type to fit
  // the page's width.
  if (!PointTable) {
    TPointColumns measured{9, std::vector<double>(PointColumns)};
    for (;; measured.FontPt -= 0.5) {
      const QFontMetricsF headers(ReportFont(measured.FontPt, true), Painter.device());
      const QFontMetricsF cells(ReportFont(measured.FontPt), Painter.device());
      double sum = 0;
      for (int column = 0; column < PointColumns; ++column) {
        double& w = measured.Widths[column];
        w = headers.horizontalAdvance(titles[column]);
        for (std::int64_t index = 0; index < total; ++index)
          w = std::max(w, cells.horizontalAdvance(cellText(index, column)));
        w += 2 * Mm(CellPaddingMm) + Mm(2);
        sum += w;
      }
      if (sum <= width || measured.FontPt <= 6)
        break;
    }
    PointTable = std::move(measured);
  }
  const QFont cellFont = ReportFont(PointTable->FontPt);
  const QFont headerFont = ReportFont(PointTable->FontPt, true);
  const QFontMetricsF cells(cellFont, Painter.device());
  const QFontMetricsF headers(headerFont, Painter.device());
  const std::vector<double>& widths = PointTable->Widths;
  double tableWidth = 0;
  for (double w : widths)
    tableWidth += w;

  Painter.setFont(headerFont);
  const double headerBaseline = y + (Mm(TableHeaderMm) + headers.ascent() - headers.descent()) / 2;
  double x = 0;
  for (int column = 0; column < PointColumns; ++column) {
    x += widths[column];
    Painter.drawText(QPointF(x - Mm(CellPaddingMm) - headers.horizontalAdvance(titles[column]), headerBaseline),
                     titles[column]);
  }
  Painter.setPen(PenMm(Mm, 0.25, Qt::black));
  Painter.drawLine(QPointF(0, y + Mm(TableHeaderMm)), QPointF(tableWidth, y + Mm(TableHeaderMm)));
  y += Mm(TableHeaderMm);
  Painter.setFont(cellFont);
  for (std::int64_t line = 0; line < count; ++line) {
    const std::int64_t index = first + line;
    const double rowTop = y + static_cast<double>(line) * Mm(TableRowMm);
    const double baseline = rowTop + (Mm(TableRowMm) + cells.ascent() - cells.descent()) / 2;
    // The point that decides the verdict stands out.
    const bool largest = static_cast<std::size_t>(index) == fit.LargestDeviationPoint;
    Painter.setPen(largest ? QColor(0xC0, 0x1C, 0x28) : QColor(Qt::black));
    x = 0;
    for (int column = 0; column < PointColumns; ++column) {
      const QString text = cellText(index, column);
      x += widths[column];
      Painter.drawText(QPointF(x - Mm(CellPaddingMm) - cells.horizontalAdvance(text), baseline), text);
    }
    if (line % 5 == 4 && line + 1 < count) {
      Painter.setPen(PenMm(Mm, 0.1, QColor(0xB0, 0xB0, 0xB0)));
      Painter.drawLine(QPointF(0, rowTop + Mm(TableRowMm)), QPointF(tableWidth, rowTop + Mm(TableRowMm)));
    }
  }
  Painter.setPen(Qt::black);
}

} // namespace torotare::report
