#include "report/certificate.h"

#include "model/errors.h"
#include "model/number_text.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "report/calibration_curve.h"
#include "report/certificate_calibration.h"
#include "report/certificate_mounting.h"
#include "report/column_text.h"
#include "report/painter_canvas.h"
#include "report/report_style.h"
#include "report/table_layout.h"
#include "report/title_text.h"
#include "view/cross_section.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace torotare::report {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Sizes of the layout, in millimetres of paper.
constexpr double HeadingMm = 17;       // the band repeated at the top of every page, with a title of one line
// The title: one line from 14 points down to 11, else wrapped at 11.
constexpr double TitlePoints = 14;
constexpr double LeastTitlePoints = 11;
constexpr int TitleLines = 3;

// How one table lies on its pages.
struct TTablePlan {
  std::vector<double> ColumnWidth;
  double BlockWidth = 0;
  double BlockGap = 0;
  TTableLayout Layout;
};

// The painting of one certificate, page by page.
class TCertificatePainter {
  Q_DECLARE_TR_FUNCTIONS(TCertificateWriter)

public:
  TCertificatePainter(QPainter& painter, const run::TAssembly& input, const TCertificateFigures& figures,
                      const TReportLocale& locale)
      : Painter(painter), Mm(*painter.device()), Input(input), Figures(figures), Locale(locale),
        PageWidth(painter.device()->width()), PageHeight(painter.device()->height()),
        CellFont(ReportFont(9)), HeaderFont(ReportFont(9, true)), Cells(CellFont, painter.device()),
        Headers(HeaderFont, painter.device()), Calibration(painter, input, figures, locale),
        Mounting(input, figures, painter.device()) {
    LayOutHeading();
  }

  int PageCount() const {
    std::int64_t pages = 1 + WaterDrawPages;
    for (const TTablePlan& plan : Plans)
      pages += plan.Layout.PageCount();
    pages += Mounting.PageCount();
    return static_cast<int>(std::min<std::int64_t>(pages, 1'000'000'000));
  }

  // The stop valve's and the float gauge's pages, after the tables.
  template <class TNewPage>
  void PaintMountingPages(TNewPage&& newPage) {
    const int first = PageCount() - Mounting.PageCount() + 1;
    for (int page = 0; page < Mounting.PageCount(); ++page) {
      newPage();
      PaintHeading(first + page);
      Mounting.PaintPage(Painter, QRectF(0, HeadingHeight, PageWidth, PageHeight - HeadingHeight), page);
    }
  }

  void PaintFirstPage() {
    PaintHeading(1);
    double y = HeadingHeight;
    y = PaintSummary(y);
    y += Calibration.PaintStatement(y, PageWidth);
    const double bottom = PageHeight - Calibration.SignatureHeight();
    const double room = std::max(0.0, bottom - y - 2 * Mm(CaptionMm) - Mm(LineMm));
    const double sectionHeight = room * 0.42;
    y = PaintSection(y, sectionHeight);
    PaintCurve(QRectF(0, y, PageWidth, bottom - y));
    Calibration.PaintSignatures(bottom, PageWidth);
  }

  // A water draw's pages, after the first; `newPage` starts each.
  template <class TNewPage>
  void PaintWaterDrawPages(TNewPage&& newPage) {
    for (int page = 0; page < WaterDrawPages; ++page) {
      newPage();
      PaintHeading(2 + page);
      Calibration.PaintWaterDrawPage(page, HeadingHeight, PageHeight, PageWidth);
    }
  }

  // Streams the tables onto the pages after the first, each from a new
  // page; `newPage` starts each page.
  template <class TNewPage>
  void PaintTablePages(TNewPage&& newPage) {
    int pageNumber = 2 + WaterDrawPages;
    for (std::size_t t = 0; t < Figures.Tables.size(); ++t) {
      const tables::TTable& table = Figures.Tables[t].Table;
      const TTablePlan& plan = Plans[t];
      const std::size_t columns = table.Columns.size();
      std::vector<double> values(columns);
      std::string text(Input.Numbers().Room(tables::CellMaxChars), '\0');
      std::int64_t page = -1;
      const auto rows = table.Rows();
      for (std::int64_t index = 0; !rows->Done(); ++index) {
        rows->Next(values);
        const TTableLayout::TPlace place = plan.Layout.PlaceOf(index);
        if (place.Page != page) {
          page = place.Page;
          newPage();
          PaintHeading(pageNumber++);
        }
        const double left = BlockLeft(plan, place.Block);
        if (place.Line == 0)
          PaintBlockHeader(table, plan, left, std::min<std::int64_t>(plan.Layout.RowsPerBlock, plan.Layout.RowCount - index));
        const double top = HeadingHeight + Mm(TableHeaderMm) + place.Line * Mm(TableRowMm);
        const double baseline = top + (Mm(TableRowMm) + Cells.ascent() - Cells.descent()) / 2;
        Painter.setFont(CellFont);
        Painter.setPen(Qt::black);
        double x = left;
        for (std::size_t column = 0; column < columns; ++column) {
          const tables::TQuantity quantity = table.Columns[column].Quantity;
          const std::size_t length = tables::FormatCell(quantity, tables::Shown(quantity, values[column], Input.Units()),
                                                        Input.Numbers(), text.data());
          const QString cell = QString::fromUtf8(text.data(), static_cast<qsizetype>(length));
          x += plan.ColumnWidth[column];
          Painter.drawText(QPointF(x - Mm(CellPaddingMm) - Cells.horizontalAdvance(cell), baseline), cell);
        }
        // A faint rule under every fifth row guides the eye along a line.
        if (place.Line % 5 == 4 && index + 1 < plan.Layout.RowCount && place.Line + 1 < plan.Layout.RowsPerBlock) {
          Painter.setPen(PenMm(Mm, 0.1, QColor(0xB0, 0xB0, 0xB0)));
          Painter.drawLine(QPointF(left, top + Mm(TableRowMm)),
                           QPointF(left + plan.BlockWidth, top + Mm(TableRowMm)));
        }
      }
      // The last table's last page keeps its foot free for the signatures,
      // under its last row; when the rows filled every page, on a page of
      // their own.
      if (t + 1 == Figures.Tables.size()) {
        if (page != plan.Layout.PageCount() - 1) {
          newPage();
          PaintHeading(pageNumber++);
        }
        Calibration.PaintSignatures(
            HeadingHeight + Mm(TableHeaderMm) + plan.Layout.LastPageLines() * Mm(TableRowMm) + Mm(2), PageWidth);
      }
    }
  }

private:
  // The title shares its first line with the page number, so its room
  // depends on the number of pages, which depends on the heading's height:
  // laid out until the page count's digits stay the same (the heading only
  // grows with more digits, or only shrinks with fewer, so this ends).
  void LayOutHeading() {
    HeadingHeight = Mm(HeadingMm);
    int digitsFittedFor = -1;
    for (int round = 0; round < 10; ++round) {
      MeasureTable();
      const int digits = static_cast<int>(QString::number(PageCount()).size());
      if (digits == digitsFittedFor)
        return;
      FitTitle(digits);
      digitsFittedFor = digits;
    }
  }

  void FitTitle(int pageDigits) {
    const QFontMetricsF line(ReportFont(9.5), Painter.device());
    const QString widest(pageDigits, u'0'); // the digits are of one width
    const double pageText = line.horizontalAdvance(PageText(widest, widest));
    Title = std::make_unique<TFittedTitle>(CertificateTitle(Input.Run().Serial), PageWidth - pageText - Mm(4), TitlePoints,
                                           LeastTitlePoints, TitleLines, Painter.device());
    if (!Title->Fits())
      throw Exception(Input.Run().Serial.empty() ? "The page is too narrow for the certificate's title"
                                           : "The serial number is too long to fit in three lines of the "
                                             "certificate's title");
    const QFontMetricsF oneLine(ReportFont(TitlePoints, true), Painter.device());
    HeadingHeight = Mm(HeadingMm) + Title->Height() - oneLine.height();
  }

  static QString PageText(const QString& page, const QString& pages) {
    return tr("стр. %1 из %2").arg(page, pages);
  }

  void MeasureTable() {
    // Every cell is digits, a minus, the separator or an exponent's "E"
    // (the general format writes no plus): the widest of those times the
    // longest text holds any cell.
    double widestChar = 0;
    for (const QChar c : QStringLiteral("0123456789-E"))
      widestChar = std::max(widestChar, Cells.horizontalAdvance(c));
    widestChar = std::max(widestChar, Cells.horizontalAdvance(Text(Input.Numbers().DecimalSeparator)));
    const double areaHeight = PageHeight - HeadingHeight;
    Plans.clear();
    WaterDrawPages = Calibration.WaterDrawPageCount(HeadingHeight, PageHeight, PageWidth);
    for (const TTableFigures& figures : Figures.Tables) {
      TTablePlan plan;
      for (std::size_t column = 0; column < figures.Table.Columns.size(); ++column) {
        const double header = Headers.horizontalAdvance(ColumnHeader(figures.Table.Columns[column], Input.Units()));
        const double cells = static_cast<double>(figures.MaxCellChars[column]) * widestChar;
        plan.ColumnWidth.push_back(std::max(header, cells) + 2 * Mm(CellPaddingMm));
        plan.BlockWidth += plan.ColumnWidth.back();
      }
      plan.Layout = LayoutTable(PageWidth, areaHeight, plan.BlockWidth, Mm(BlockGapMm), Mm(TableHeaderMm),
                                Mm(TableRowMm), figures.Table.RowCount);
      if (&figures == &Figures.Tables.back())
        plan.Layout.FootRows =
            static_cast<int>(std::ceil((Calibration.SignatureHeight() + Mm(2)) / Mm(TableRowMm)));
      // The blocks spread over the page's width, though not so far apart
      // that the eye loses its row.
      plan.BlockGap = plan.Layout.BlocksPerPage > 1
                          ? std::min(Mm(12), (PageWidth - plan.Layout.BlocksPerPage * plan.BlockWidth) /
                                                 (plan.Layout.BlocksPerPage - 1))
                          : 0;
      Plans.push_back(std::move(plan));
    }
    Mounting.LayOut(QSizeF(PageWidth, areaHeight));
  }

  static double BlockLeft(const TTablePlan& plan, int block) { return block * (plan.BlockWidth + plan.BlockGap); }

  void PaintBlockHeader(const tables::TTable& table, const TTablePlan& plan, double left, std::int64_t rows) {
    const double top = HeadingHeight;
    Painter.setFont(HeaderFont);
    Painter.setPen(Qt::black);
    const double baseline = top + (Mm(TableHeaderMm) + Headers.ascent() - Headers.descent()) / 2;
    double x = left;
    for (std::size_t column = 0; column < table.Columns.size(); ++column) {
      const QString header = ColumnHeader(table.Columns[column], Input.Units());
      x += plan.ColumnWidth[column];
      Painter.drawText(QPointF(x - Mm(CellPaddingMm) - Headers.horizontalAdvance(header), baseline), header);
    }
    Painter.setPen(PenMm(Mm, 0.25, Qt::black));
    const double rule = top + Mm(TableHeaderMm);
    Painter.drawLine(QPointF(left, rule), QPointF(left + plan.BlockWidth, rule));
    if (left > 0) {
      Painter.setPen(PenMm(Mm, 0.1, QColor(0x80, 0x80, 0x80)));
      const double x0 = left - plan.BlockGap / 2;
      Painter.drawLine(QPointF(x0, top), QPointF(x0, rule + rows * Mm(TableRowMm)));
    }
  }

  void PaintHeading(int page) {
    const QFont lineFont = ReportFont(9.5);
    const QFontMetricsF line(lineFont, Painter.device());
    Painter.setPen(Qt::black);
    Title->Draw(Painter, QPointF(0, 0));

    Painter.setFont(lineFont);
    const QString pageText = PageText(QString::number(page), QString::number(PageCount()));
    Painter.drawText(QPointF(PageWidth - line.horizontalAdvance(pageText), Title->FirstBaseline()), pageText);
    const double secondBaseline = Title->Height() + Mm(1) + line.ascent();
    Painter.drawText(QPointF(0, secondBaseline), tr("Дата выдачи: %1").arg(Locale.IssueDate));
    const QString total = TotalText();
    Painter.drawText(QPointF(PageWidth - line.horizontalAdvance(total), secondBaseline), total);

    Painter.setPen(PenMm(Mm, 0.4, Qt::black));
    const double rule = HeadingHeight - Mm(2.5);
    Painter.drawLine(QPointF(0, rule), QPointF(PageWidth, rule));
  }

  QString Number(double value) const { return Text(Input.Numbers().Text(value)); }
  // A length of the tank: in mm as computed; in another unit to 0.0001 of
  // it, which gives back the digits a user types and keeps the columns of
  // page 1 narrow.
  QString Length(long double mm) const {
    if (Input.Units().Length == TLengthUnit::Millimetre)
      return Number(static_cast<double>(mm));
    return Number(static_cast<double>(roundl(MmToLength(mm, Input.Units().Length) * 10000) / 10000));
  }
  QString LengthUnit() const { return UnitText(tables::TQuantity::Level, Input.Units()); }
  QString VolumeUnit() const { return UnitText(tables::TQuantity::Volume, Input.Units()); }
  QString TotalText() const { return tr("Полный объём: %1 %2").arg(Number(Figures.TotalShown), VolumeUnit()); }

  // Two columns of label and value: the tank as described, and its cavity.
  double PaintSummary(double top) {
    using TLines = std::vector<std::pair<QString, QString>>;
    const TTankDimensions& in = Input.Run().Tank.Dimensions;
    const TCavityProfile& p = Figures.Profile;
    const QString slider = tr("%1 из %2");
    const QString unit = LengthUnit();
    TLines inputs = {
        {tr("Наружный диаметр, %1").arg(unit), Length(in.OuterDiameter)},
        {tr("Внутренний диаметр, %1").arg(unit), Length(in.InnerDiameter)},
        {tr("Высота, %1").arg(unit), Length(in.OverallHeight)},
        {tr("Толщина стенки, %1").arg(unit), Length(in.WallThickness)},
        {tr("Форма (ползунок)"), slider.arg(Input.Run().Tank.ShapePosition).arg(SliderMaximum)},
        {tr("Полнота (ползунок)"), slider.arg(Input.Run().Tank.FullnessPosition).arg(SliderMaximum)},
        {tr("Шаг уровня, %1").arg(unit), Length(StepMm(Input.Run().Step))},
    };
    if (Input.Run().DensityKgPerL)
      inputs.emplace_back(tr("Плотность жидкости, кг/л"), Number(*Input.Run().DensityKgPerL));
    const QString semiAxes = QStringLiteral("%1 × %2");
    const TLines cavity = {
        {tr("Наружный радиус, %1").arg(unit), Length(p.OuterRadius)},
        {tr("Внутренний радиус, %1").arg(unit), Length(p.InnerRadius)},
        {tr("Высота, %1").arg(unit), Length(p.Height)},
        {tr("Наружное скругление, %1").arg(unit), semiAxes.arg(Length(p.OuterCornerWidth), Length(p.OuterCornerHeight))},
        {tr("Внутреннее скругление, %1").arg(unit), semiAxes.arg(Length(p.InnerCornerWidth), Length(p.InnerCornerHeight))},
        {tr("(полуоси скруглений: по ширине × по высоте)"), QString()},
    };
    const double columnWidth = PageWidth / 2;
    const double below = std::max(PaintLines(0, top, columnWidth - Mm(4), tr("Исходные данные"), inputs),
                                  PaintLines(columnWidth, top, columnWidth, tr("Полость"), cavity));

    // The two figures the certificate is for, a size larger.
    const QFont keyFont = ReportFont(11, true);
    const QFontMetricsF key(keyFont, Painter.device());
    Painter.setFont(keyFont);
    Painter.setPen(Qt::black);
    double y = below + Mm(2) + key.ascent();
    Painter.drawText(QPointF(0, y), TotalText());
    y += key.lineSpacing() + Mm(0.5);
    const TFillLevel& fill = Figures.FillShown;
    Painter.drawText(QPointF(0, y), tr("Предел заполнения %1 %: уровень %2 %3, объём %4 %5")
                                        .arg(Number(fill.Percent), Number(fill.LevelMm), LengthUnit(),
                                             Number(fill.Litres), VolumeUnit()));
    // The liquid's mass there, and what the limit is for: the temperature at
    // which the warming liquid would fill the tank.
    const QFont noteFont = ReportFont(9.5);
    const QFontMetricsF note(noteFont, Painter.device());
    Painter.setFont(noteFont);
    if (Figures.FillMassKg) {
      y += key.descent() + Mm(1) + note.ascent();
      Painter.drawText(QPointF(0, y), tr("Масса жидкости при пределе заполнения: %1 кг").arg(Number(*Figures.FillMassKg)));
    }
    if (Figures.LiquidFullCelsius && Input.Run().TemperatureC) {
      y += note.lineSpacing();
      const QString at = Number(*Input.Run().TemperatureC);
      Painter.drawText(QPointF(0, y),
                       std::isnan(*Figures.LiquidFullCelsius)
                           ? tr("Заполненный до предела при %1 °C, бак не заполнится жидкостью и при 60 °C").arg(at)
                           : tr("Заполненный до предела при %1 °C, бак заполнится жидкостью при %2 °C")
                                 .arg(at, Number(*Figures.LiquidFullCelsius)));
    }
    y += key.descent();
    y += PaintMountingLines(Painter, y + Mm(1), PageWidth, Input, Figures);
    return y + Mm(3);
  }

  double PaintLines(double left, double top, double width, const QString& caption,
                    const std::vector<std::pair<QString, QString>>& lines) {
    const QFont captionFont = ReportFont(10.5, true);
    const QFont lineFont = ReportFont(9.5);
    const QFontMetricsF captionMetrics(captionFont, Painter.device());
    const QFontMetricsF metrics(lineFont, Painter.device());
    Painter.setPen(Qt::black);
    Painter.setFont(captionFont);
    Painter.drawText(QPointF(left, top + captionMetrics.ascent()), caption);
    Painter.setFont(lineFont);
    double y = top + Mm(CaptionMm);
    for (const auto& [label, value] : lines) {
      const double baseline = y + metrics.ascent();
      Painter.drawText(QPointF(left, baseline), label);
      Painter.drawText(QPointF(left + width - metrics.horizontalAdvance(value), baseline), value);
      y += Mm(LineMm);
    }
    return y;
  }

  void PaintCaption(double top, const QString& caption) {
    const QFont captionFont = ReportFont(10.5, true);
    const QFontMetricsF metrics(captionFont, Painter.device());
    Painter.setFont(captionFont);
    Painter.setPen(Qt::black);
    Painter.drawText(QPointF(0, top + metrics.ascent()), caption);
  }

  // The cavity's outline through the window's drawing code, at a round
  // scale that fits the box, with the fill limit as a dashed line.
  double PaintSection(double top, double height) {
    PaintCaption(top, tr("Сечение полости: наружная стенка слева, внутренняя справа"));
    const QRectF box(0, top + Mm(CaptionMm), PageWidth, height);
    const TCavityProfile& p = Figures.Profile;
    const double widthMm = p.OuterRadius - p.InnerRadius;
    const double heightMm = p.Height;

    const QFont labelFont = ReportFont(9);
    const QFontMetricsF label(labelFont, Painter.device());
    const TFillLevel& fill = Figures.FillLimit;
    const QString fillText = tr("%1 % — %2 %3")
                                 .arg(Number(Figures.FillShown.Percent), Number(Figures.FillShown.LevelMm), LengthUnit());
    const double labelRoom = label.horizontalAdvance(fillText) + Mm(3);
    const double margin = Mm(4);
    // Millimetres of the tank in one centimetre of paper.
    const double needed = std::max(widthMm * 10 / Mm.ToMm(box.width() - 2 * margin - 2 * labelRoom),
                                   heightMm * 10 / Mm.ToMm(box.height() - 2 * margin));
    const double perCm = std::max(1.0, NiceStep(needed, 1));
    const double scale = 10 / perCm * Mm.Dots(); // device units per mm of the tank
    const QPointF origin(box.center().x() - widthMm * scale / 2, box.center().y() - heightMm * scale / 2);
    {
      TPainterCanvas canvas(Painter, origin, box);
      Painter.setPen(PenMm(Mm, 0.35, Qt::black));
      view::DrawProfile(canvas, p, scale);

      double y = origin.y() + (heightMm - fill.LevelMm) * scale;
      const QPen dashed = PenMm(Mm, 0.3, QColor(0xC0, 0x1C, 0x28), Qt::DashLine);
      Painter.setPen(dashed);
      if (Figures.Volumes.Mounting && Figures.Volumes.Mounting->TiltDeg != 0)
        y = origin.y() + (heightMm - PaintTiltedSurface(Painter, origin, scale, p, *Figures.Volumes.Mounting,
                                                        fill.LevelMm)) *
                             scale;
      else
        Painter.drawLine(QPointF(origin.x(), y), QPointF(origin.x() + widthMm * scale, y));
      Painter.setFont(labelFont);
      Painter.drawText(QPointF(origin.x() + widthMm * scale + Mm(3), y + (label.ascent() - label.descent()) / 2),
                       fillText);
    }
    Painter.setPen(PenMm(Mm, 0.15, QColor(0x80, 0x80, 0x80)));
    Painter.drawRect(box);

    Painter.setFont(labelFont);
    Painter.setPen(Qt::black);
    const QString scaleText = tr("Масштаб: 1 см = %1 мм").arg(Number(perCm));
    Painter.drawText(QPointF(box.center().x() - label.horizontalAdvance(scaleText) / 2,
                             box.bottom() + Mm(1) + label.ascent()),
                     scaleText);
    return box.bottom() + Mm(LineMm) + Mm(1);
  }

  void PaintCurve(const QRectF& area) {
    PaintCaption(area.top(), tr("Градуировочная кривая"));
    const TCalibrationCurve curve(Figures.Curve, Figures.FillLimit, Input.Numbers(), Figures.FillShown);
    curve.Paint(Painter, QRectF(area.left(), area.top() + Mm(CaptionMm), area.width(), area.height() - Mm(CaptionMm)));
  }

  QPainter& Painter;
  TPaper Mm;
  const run::TAssembly& Input;
  const TCertificateFigures& Figures;
  const TReportLocale& Locale;
  double PageWidth;
  double PageHeight;
  QFont CellFont;
  QFont HeaderFont;
  QFontMetricsF Cells;
  QFontMetricsF Headers;
  std::unique_ptr<TFittedTitle> Title;
  double HeadingHeight = 0;
  std::vector<TTablePlan> Plans; // one a table of Figures.Tables
  TCalibrationPainter Calibration;
  int WaterDrawPages = 0;
  TMountingPages Mounting;
};

} // namespace

QString CertificateTitle(const std::string& serial) {
  const QString heading = TCertificateWriter::tr("Градуировочная таблица");
  return serial.empty() ? heading : TCertificateWriter::tr("%1 № %2").arg(heading, Text(serial));
}

TCertificateWriter::TCertificateWriter(QPainter& painter, QPagedPaintDevice& device, TReportLocale locale)
    : Painter(painter), Device(device), Locale(std::move(locale)) {}

void TCertificateWriter::StartPage() {
  if (Pages > 0 && !Device.newPage())
    throw Exception("Cannot start a new page of the certificate");
  ++Pages;
}

void TCertificateWriter::Append(const run::TAssembly& input) {
  CheckSerial(input.Run().Serial);
  const TCertificateFigures figures = MakeCertificateFigures(input);
  TCertificatePainter pages(Painter, input, figures, Locale);
  StartPage();
  pages.PaintFirstPage();
  pages.PaintWaterDrawPages([this] { StartPage(); });
  pages.PaintTablePages([this] { StartPage(); });
  pages.PaintMountingPages([this] { StartPage(); });
}

} // namespace torotare::report
