#include "report/certificate_mounting.h"

#include "model/angles.h"
#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/tare_table.h"
#include "report/column_text.h"
#include "report/dial.h"
#include "run/run_tables.h"
#include "report/report_style.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace torotare::report {

namespace {

// Sizes of these pages' own, in millimetres of paper and points; the
// certificate's shared ones are in report_style.h.
constexpr double GapMm = 4;
constexpr double TextPoints = 9.5;
constexpr double TitlePoints = 12;

QString Number(double value, const std::string& separator) {
  return QString::fromStdString(FloatToStr(value, separator));
}
// Angles and ohms to 0.01, as the program shows levels.
QString Rounded(double value, const std::string& separator) { return Number(RoundToHundredth(value), separator); }

// A length or a volume as shown in `units`, and the unit's symbol.
struct TShown {
  const TUnits& Units;
  const std::string& Separator;

  QString Length(double mm) const {
    return Number(tables::Shown(tables::TQuantity::Level, mm, Units), Separator);
  }
  QString Volume(double mm3) const {
    return Number(tables::Shown(tables::TQuantity::Volume, mm3, Units), Separator);
  }
  QString LengthUnit() const { return UnitText(tables::TQuantity::Level, Units); }
  QString VolumeUnit() const { return UnitText(tables::TQuantity::Volume, Units); }
};

// Wrapped text from `top`, `width` wide; returns its height. Measures only
// when `painter` is null.
double Paragraph(QPainter* painter, const QPaintDevice* device, const QFont& font, double left, double top,
                 double width, const QString& text, const QColor& color = Qt::black) {
  const QFontMetricsF metrics(font, device);
  const QRectF box(left, top, width, 1e9);
  const QRectF used = metrics.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  if (painter) {
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(QRectF(left, top, width, used.height() + 1), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                      text);
  }
  return used.height();
}

} // namespace

QStringList TMountingTexts::Lines(const run::TAssembly& input, const TCertificateFigures& figures) {
  const std::string& separator = input.Numbers().DecimalSeparator;
  if (!input.Run().Mounting() || !figures.Volumes.Mounting)
    return {};
  const TTiltSetting& s = *figures.Volumes.Mounting;
  const TOffScale& off = figures.OffScale;
  const TShown shown{input.Units(), separator};
  const double empty = IsPlain(figures.Volumes) ? 0 : off.Range.EmptyMm;
  const double full = IsPlain(figures.Volumes) ? figures.Profile.Height : off.Range.FullMm;
  return {tr("Установка: наклон %1°, нижняя сторона под азимутом %2° от указателя уровня; указатель на радиусе "
             "%3 %4 от оси бака")
              .arg(Rounded(s.TiltDeg, separator), Rounded(s.TowardDeg, separator), shown.Length(s.GaugeRadiusMm),
                   shown.LengthUnit()),
          tr("При показании 0 в баке уже %1 %2, при показании %3 %4 недостаёт %5 %2; бак заполняется от показания "
             "%6 до %7 %4")
              .arg(shown.Volume(off.HeldAtZeroMm3), shown.VolumeUnit(), shown.Length(figures.Profile.Height),
                   shown.LengthUnit(), shown.Volume(off.AboveFullMm3), shown.Length(empty), shown.Length(full))};
}

double PaintMountingLines(QPainter& painter, double top, double width, const run::TAssembly& input,
                          const TCertificateFigures& figures) {
  const QStringList lines = TMountingTexts::Lines(input, figures);
  const QFont font = ReportFont(TextPoints);
  double height = 0;
  for (const QString& line : lines)
    height += Paragraph(&painter, painter.device(), font, 0, top + height, width, line);
  return height;
}

double PaintTiltedSurface(QPainter& painter, QPointF origin, double scale, const TCavityProfile& profile,
                          const TTiltSetting& setting, double levelMm) {
  // In the section through the axis at the gauge's azimuth (φ = 0) the
  // surface is z = h + tan θ·cos t·(ρ − ρ_g); the drawing puts the outer wall
  // at the left, ρ = R − x/scale, and the roof at the top.
  const double slope = TanDeg(setting.TiltDeg) * CosDeg(setting.TowardDeg);
  const auto z = [&](double rho) { return levelMm + slope * (rho - setting.GaugeRadiusMm); };
  const auto at = [&](double rho, double height) {
    return QPointF(origin.x() + (profile.OuterRadius - rho) * scale, origin.y() + (profile.Height - height) * scale);
  };
  painter.drawLine(at(profile.OuterRadius, z(profile.OuterRadius)), at(profile.InnerRadius, z(profile.InnerRadius)));
  painter.save();
  QPen dotted = painter.pen();
  dotted.setStyle(Qt::DotLine);
  dotted.setColor(QColor(0x40, 0x40, 0x40));
  painter.setPen(dotted);
  painter.drawLine(at(setting.GaugeRadiusMm, 0), at(setting.GaugeRadiusMm, profile.Height));
  painter.restore();
  return z(profile.InnerRadius);
}

// A table of texts laid out in blocks side by side, as the tare table's
// pages are, each block under the table's header.
class TMountingPages::TBlockTable {
public:
  enum TMark : char { Plain, Most, Least };

  std::vector<QString> Headers;
  std::vector<std::vector<QString>> Rows;
  std::vector<std::vector<char>> Marks; // per cell; empty: all plain

  void Measure(const QPaintDevice* device) {
    const TPaper mm(*device);
    const QFontMetricsF cells(ReportFont(9), device), headers(ReportFont(9, true), device);
    Widths.assign(Headers.size(), 0);
    for (std::size_t c = 0; c < Headers.size(); ++c)
      Widths[c] = headers.horizontalAdvance(Headers[c]);
    // Marked cells are bold: measured so.
    const QFontMetricsF bold(ReportFont(9, true), device);
    for (std::size_t r = 0; r < Rows.size(); ++r)
      for (std::size_t c = 0; c < Rows[r].size(); ++c)
        Widths[c] = std::max(Widths[c], (MarkOf(r, c) == Plain ? cells : bold).horizontalAdvance(Rows[r][c]));
    BlockWidth = 0;
    for (double& width : Widths) {
      width += 2 * mm(CellPaddingMm);
      BlockWidth += width;
    }
  }

  double Width() const { return BlockWidth; }

  int RowsPerBlock(const QPaintDevice* device, double height) const {
    const TPaper mm(*device);
    return std::max(0, static_cast<int>(std::floor((height - mm(TableHeaderMm)) / mm(TableRowMm))));
  }
  int BlocksPerPage(const QPaintDevice* device, double width) const {
    const TPaper mm(*device);
    return std::max(1, static_cast<int>(std::floor((width + mm(BlockGapMm)) / (BlockWidth + mm(BlockGapMm)))));
  }

  // Rows [first, first + blocks·rowsPerBlock) from `topLeft`; returns the height used.
  double Paint(QPainter& painter, QPointF topLeft, double width, std::size_t first, int rowsPerBlock,
               int blocks) const {
    const TPaper mm(*painter.device());
    const QFont cellFont = ReportFont(9), headerFont = ReportFont(9, true);
    const QFontMetricsF cells(cellFont, painter.device()), headers(headerFont, painter.device());
    const double gap = blocks > 1 ? std::min(mm(12), (width - blocks * BlockWidth) / (blocks - 1)) : 0;
    double bottom = topLeft.y();
    for (int block = 0; block < blocks; ++block) {
      const std::size_t from = first + static_cast<std::size_t>(block) * rowsPerBlock;
      if (from >= Rows.size())
        break;
      const std::size_t to = std::min(Rows.size(), from + static_cast<std::size_t>(rowsPerBlock));
      const double left = topLeft.x() + block * (BlockWidth + gap);
      painter.setFont(headerFont);
      painter.setPen(Qt::black);
      double x = left;
      const double headerBaseline = topLeft.y() + (mm(TableHeaderMm) + headers.ascent() - headers.descent()) / 2;
      for (std::size_t c = 0; c < Headers.size(); ++c) {
        x += Widths[c];
        painter.drawText(QPointF(x - mm(CellPaddingMm) - headers.horizontalAdvance(Headers[c]), headerBaseline),
                         Headers[c]);
      }
      const double rule = topLeft.y() + mm(TableHeaderMm);
      painter.setPen(PenMm(mm, 0.25, Qt::black));
      painter.drawLine(QPointF(left, rule), QPointF(left + BlockWidth, rule));
      if (block > 0) {
        painter.setPen(PenMm(mm, 0.1, QColor(0x80, 0x80, 0x80)));
        painter.drawLine(QPointF(left - gap / 2, topLeft.y()),
                         QPointF(left - gap / 2, rule + static_cast<double>(to - from) * mm(TableRowMm)));
      }
      for (std::size_t r = from; r < to; ++r) {
        const double top = rule + static_cast<double>(r - from) * mm(TableRowMm);
        const double baseline = top + (mm(TableRowMm) + cells.ascent() - cells.descent()) / 2;
        x = left;
        for (std::size_t c = 0; c < Rows[r].size(); ++c) {
          const TMark mark = MarkOf(r, c);
          painter.setFont(mark == Plain ? cellFont : headerFont);
          painter.setPen(mark == Most ? QColor(0xC0, 0x1C, 0x28) : mark == Least ? QColor(0x1F, 0x4E, 0x9A) : Qt::black);
          const QFontMetricsF metrics(painter.font(), painter.device());
          x += Widths[c];
          painter.drawText(QPointF(x - mm(CellPaddingMm) - metrics.horizontalAdvance(Rows[r][c]), baseline),
                           Rows[r][c]);
        }
        if ((r - from) % 5 == 4 && r + 1 < to) {
          painter.setPen(PenMm(mm, 0.1, QColor(0xB0, 0xB0, 0xB0)));
          painter.drawLine(QPointF(left, top + mm(TableRowMm)), QPointF(left + BlockWidth, top + mm(TableRowMm)));
        }
      }
      bottom = std::max(bottom, rule + static_cast<double>(to - from) * mm(TableRowMm));
    }
    return bottom - topLeft.y();
  }

private:
  TMark MarkOf(std::size_t row, std::size_t column) const {
    return Marks.empty() ? Plain : static_cast<TMark>(Marks[row][column]);
  }

  std::vector<double> Widths;
  double BlockWidth = 0;
};

// One subject's pages: what stands above its table on its first page, then
// the table, carried on to as many pages as it takes under its caption.
struct TMountingPages::TSection {
  // Paints (or, with no painter, measures) the first page's top part;
  // returns its height.
  std::function<double(QPainter* painter, const QRectF& area)> Intro;
  TBlockTable Table;
  QString Caption; // over the table where it goes on, or starts, on a page of its own

  struct TPage {
    bool WithIntro = false;
    std::size_t FirstRow = 0;
    int RowsPerBlock = 0;
    int Blocks = 0;
  };
  std::vector<TPage> Pages;
};

namespace {

// The texts of a column-model table as its pages show them, in `numbers`.
void FillFrom(TMountingPages::TBlockTable& block, const tables::TTable& table, const TNumberFormat& numbers) {
  const TUnits& units = numbers.Units;
  for (const tables::TColumn& column : table.Columns)
    block.Headers.push_back(ColumnHeader(column, units));
  std::vector<double> values(table.Columns.size());
  std::string text(numbers.Room(tables::CellMaxChars), '\0');
  for (const auto rows = table.Rows(); !rows->Done();) {
    rows->Next(values);
    std::vector<QString> cells;
    for (std::size_t c = 0; c < values.size(); ++c) {
      const tables::TQuantity quantity = table.Columns[c].Quantity;
      const std::size_t length =
          tables::FormatCell(quantity, tables::Shown(quantity, values[c], units), numbers, text.data());
      cells.push_back(QString::fromUtf8(text.data(), static_cast<qsizetype>(length)));
    }
    block.Rows.push_back(std::move(cells));
  }
}

} // namespace

TMountingPages::TMountingPages(const run::TAssembly& input, const TCertificateFigures& figures,
                               QPaintDevice* device)
    : Input(input), Figures(figures), Device(device) {
  const std::string& sep = Input.Numbers().DecimalSeparator;
  const TShown shown{Input.Units(), sep};
  const QFont titleFont = ReportFont(TitlePoints, true), textFont = ReportFont(TextPoints),
              keyFont = ReportFont(TextPoints, true);

  if (input.Run().Asked.StopValvePage) {
    const TStopValveTable& valve = input.StopValve();
    auto section = std::make_unique<TSection>();
    const auto where = [&, this](const TStopValveCase& c) {
      return tr("%1 % (%2 %3) при наклоне %4° нижней стороной к %5° (строка %6°, столбец %7°)")
          .arg(Number(c.Cell.Percent, sep), shown.Volume(c.Cell.VolumeMm3), shown.VolumeUnit(),
               Number(c.LeanDeg(), sep), Number(c.LowSideDeg(), sep), Number(c.TiltDeg, sep),
               Number(c.TowardDeg, sep));
    };
    const QString title = tr("Реальный предел заполнения");
    const QString text =
        tr("Запорный клапан закрывается, когда жидкость у указателя уровня (на радиусе %1 %2 от оси бака) "
           "достигает высоты %3 %2. Таблица даёт долю полного объёма (%4 %5), которую бак вмещает в этот момент, "
           "при наклоне на каждый целый градус; нижняя сторона бака — под азимутом 0° (у указателя), 90° или "
           "180° от указателя; при отрицательном наклоне бак наклонён в обратную сторону.")
            .arg(shown.Length(valve.GaugeRadiusMm), shown.LengthUnit(), shown.Length(valve.StopHeightMm),
                 shown.Volume(valve.TotalMm3), shown.VolumeUnit());
    const QString most = tr("Наибольшее наполнение, худший случай: %1").arg(where(valve.Highest));
    const QString least = tr("Наименьшее наполнение: %1").arg(where(valve.Lowest));
    section->Intro = [=, this](QPainter* painter, const QRectF& area) {
      const TPaper mm(*Device);
      double y = area.top();
      y += Paragraph(painter, Device, titleFont, area.left(), y, area.width(), title) + mm(2);
      y += Paragraph(painter, Device, textFont, area.left(), y, area.width(), text) + mm(1.5);
      y += Paragraph(painter, Device, keyFont, area.left(), y, area.width(), most, QColor(0xC0, 0x1C, 0x28));
      y += Paragraph(painter, Device, keyFont, area.left(), y, area.width(), least, QColor(0x1F, 0x4E, 0x9A));
      return y - area.top();
    };
    section->Caption = title;
    TBlockTable& table = section->Table;
    FillFrom(table, run::EntryOf(run::TTableKind::StopValve).Make(Input), Input.Numbers());
    // The worst case in red, the least in blue, as the lines above them.
    for (const TStopValveRow& row : valve.Rows) {
      std::vector<char> marks = {TBlockTable::Plain};
      for (std::size_t c = 0; c < row.Cells.size(); ++c) {
        const double toward = StopValveTowardsDeg[c];
        const auto is = [&](const TStopValveCase& k) { return k.TiltDeg == row.TiltDeg && k.TowardDeg == toward; };
        marks.push_back(is(valve.Highest) ? TBlockTable::Most : is(valve.Lowest) ? TBlockTable::Least : TBlockTable::Plain);
      }
      table.Marks.push_back(std::move(marks));
    }
    Sections.push_back(std::move(section));
  }

  if (input.Run().Asked.FloatPages) {
    const TFittedFloatGauge& fitted = input.Float();
    const TFloatGauge& gauge = fitted.Gauge;
    auto section = std::make_unique<TSection>();
    const QString title = tr("Поплавковый указатель уровня");
    QStringList texts;
    texts << tr("Ось рычага — на высоте %1 %2 над дном у указателя, на радиусе %3 %2 от оси бака; рычаг длиной %4 %2 "
                "(от оси до центра поплавка) качается в вертикальной плоскости, касательной к кольцу; 0° — рычаг "
                "вниз, углы растут к растущему азимуту. Ход поплавка: от %5° до %6°.")
                 .arg(shown.Length(fitted.Arm.PivotMm), shown.LengthUnit(), shown.Length(fitted.Setting.GaugeRadiusMm),
                      shown.Length(fitted.Arm.ArmMm), Rounded(gauge.Swing.LowestDeg, sep),
                      Rounded(gauge.Swing.HighestDeg, sep));
    if (fitted.Setting.TiltDeg != 0)
      texts << tr("Бак наклонён на %1°, нижняя сторона под азимутом %2° от указателя: поплавок лежит на наклонной "
                  "поверхности жидкости, уровень у указателя — там, где её плоскость пересекает его вертикаль.")
                   .arg(Rounded(fitted.Setting.TiltDeg, sep), Rounded(fitted.Setting.TowardDeg, sep));
    if (fitted.Sender)
      texts << tr("Датчик: %1 Ом при наименьшем угле, %2 Ом при наибольшем, линейно по углу.")
                   .arg(Number(fitted.Sender->AtLowest, sep), Number(fitted.Sender->AtHighest, sep));

    // The marks: share, angle, volume, and whether the float follows the liquid there.
    auto marks = std::make_shared<TBlockTable>();
    marks->Headers = {tr("Объём, %"), tr("Угол, °"),
                      ColumnHeader({tables::TQuantity::Volume, {}, {}}, Input.Units()), tr("Поплавок")};
    for (const TDialMark& mark : gauge.Marks) {
      const double volume = mark.SharePercent == 100 ? gauge.TotalMm3 : gauge.TotalMm3 * mark.SharePercent / 100;
      marks->Rows.push_back({Number(mark.SharePercent, sep), Rounded(mark.AngleDeg, sep), shown.Volume(volume),
                             mark.Floating ? tr("плавает") : tr("у конца хода")});
    }
    marks->Marks.assign(marks->Rows.size(), std::vector<char>(4, TBlockTable::Plain));
    marks->Marks.back().assign(4, TBlockTable::Most); // the fill limit, red as on the dial
    marks->Measure(Device);

    section->Intro = [=, this](QPainter* painter, const QRectF& area) {
      const TPaper mm(*Device);
      double y = area.top();
      y += Paragraph(painter, Device, titleFont, area.left(), y, area.width(), title) + mm(2);
      for (const QString& text : texts)
        y += Paragraph(painter, Device, textFont, area.left(), y, area.width(), text) + mm(1);
      y += mm(2);
      // The marks on the left, the dial beside them, as large as the page allows.
      const double marksHeight = mm(TableHeaderMm) + static_cast<double>(marks->Rows.size()) * mm(TableRowMm);
      const double dialSide = std::clamp(std::min(area.width() - marks->Width() - mm(GapMm), area.height() * 0.45),
                                         marksHeight, mm(110));
      y += Paragraph(painter, Device, keyFont, area.left(), y, marks->Width(), tr("Отметки шкалы")) + mm(1);
      if (painter) {
        marks->Paint(*painter, QPointF(area.left(), y), marks->Width(), 0, static_cast<int>(marks->Rows.size()), 1);
        TDial(fitted, Input.Numbers()).Paint(*painter, QRectF(area.right() - dialSide, y - mm(5), dialSide, dialSide));
      }
      return std::max(y + marksHeight, y - mm(5) + dialSide) - area.top();
    };
    section->Caption = tr("Поплавковый указатель: угол рычага, положение поплавка и объём");
    FillFrom(section->Table, run::EntryOf(run::TTableKind::Float).Make(Input), Input.Numbers());
    Sections.push_back(std::move(section));
  }
  for (const auto& section : Sections)
    section->Table.Measure(Device);
}

TMountingPages::~TMountingPages() = default;

void TMountingPages::LayOut(QSizeF area) {
  const TPaper mm(*Device);
  const QFontMetricsF caption(ReportFont(TextPoints, true), Device);
  const double captionHeight = caption.height() + mm(2);
  for (const auto& section : Sections) {
    section->Pages.clear();
    TBlockTable& table = section->Table;
    const int blocks = table.BlocksPerPage(Device, area.width());
    const double introHeight = section->Intro(nullptr, QRectF(QPointF(0, 0), area)) + mm(GapMm);
    std::size_t next = 0;
    // Under the intro when at least a few rows fit there; else from the next page.
    TSection::TPage first{true, 0, table.RowsPerBlock(Device, area.height() - introHeight), blocks};
    if (static_cast<std::size_t>(first.RowsPerBlock) < std::min<std::size_t>(5, table.Rows.size()))
      first.RowsPerBlock = 0, first.Blocks = 0;
    section->Pages.push_back(first);
    next += static_cast<std::size_t>(first.RowsPerBlock) * first.Blocks;
    const int rows = std::max(1, table.RowsPerBlock(Device, area.height() - captionHeight));
    while (next < table.Rows.size()) {
      section->Pages.push_back({false, next, rows, blocks});
      next += static_cast<std::size_t>(rows) * blocks;
    }
  }
}

int TMountingPages::PageCount() const {
  int pages = 0;
  for (const auto& section : Sections)
    pages += static_cast<int>(section->Pages.size());
  return pages;
}

void TMountingPages::PaintPage(QPainter& painter, const QRectF& area, int page) const {
  const TPaper mm(*Device);
  for (const auto& section : Sections) {
    if (page >= static_cast<int>(section->Pages.size())) {
      page -= static_cast<int>(section->Pages.size());
      continue;
    }
    const TSection::TPage& part = section->Pages[static_cast<std::size_t>(page)];
    double top = area.top();
    if (part.WithIntro) {
      top += section->Intro(&painter, area) + mm(GapMm);
    } else {
      top += Paragraph(&painter, Device, ReportFont(TextPoints, true), area.left(), top, area.width(),
                       section->Caption) +
             mm(2);
    }
    if (part.Blocks > 0)
      section->Table.Paint(painter, QPointF(area.left(), top), area.width(), part.FirstRow, part.RowsPerBlock,
                           part.Blocks);
    return;
  }
}

} // namespace torotare::report
