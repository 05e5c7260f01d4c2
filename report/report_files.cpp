#include "report/report_files.h"

#include "model/errors.h"
#include "model/fill_level.h"
#include "model/tank.h"
#include "report/calibration_curve.h"
#include "report/certificate_mounting.h"
#include "report/report_style.h"
#include "report/title_text.h"
#include "save/save_error.h"
#include "save/save_file.h"
#include "view/save_device.h"

#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cctype>

namespace torotare::report {

namespace {

// The PNG is a 200 × 125 mm picture at 8 dots per mm, so that the curve's
// points and millimetres come out as in the certificate.
constexpr int CurveDotsPerMeter = 8000;

// The title: one line from 11 points down to 9, else wrapped at 9.
constexpr double CurveTitlePoints = 11;
constexpr double LeastCurveTitlePoints = 9;
constexpr int CurveTitleLines = 3;

QString CurveCaption(const std::string& serial) {
  return serial.empty() ? TCalibrationCurve::tr("Градуировочная кривая")
                        : TCalibrationCurve::tr("Градуировочная кривая № %1").arg(QString::fromStdString(serial));
}

// Checks the serial and fits the title before the file is opened: a title
// that cannot be printed writes nothing.
TFittedTitle CurveTitle(QPaintDevice& device, const std::string& serial) {
  CheckSerial(serial);
  const TPaper mm(device);
  TFittedTitle title(CurveCaption(serial), CurvePictureWidth - mm(5) - mm(3), CurveTitlePoints, LeastCurveTitlePoints,
                     CurveTitleLines, &device);
  if (!title.Fits())
    throw Exception("The serial number is too long to fit in three lines of the curve's title");
  return title;
}

// `measured`: a water draw's points, marked beside the fitted curve.
void PaintCurvePicture(QPainter& painter, const TFittedTitle& title, const run::TAssembly& input,
                       const TCertificateFigures& figures, const std::vector<TCurvePoint>& measured) {
  const TPaper mm(*painter.device());
  const QRectF page(0, 0, CurvePictureWidth, CurvePictureHeight);
  painter.fillRect(page, Qt::white);
  painter.setPen(Qt::black);
  title.Draw(painter, QPointF(mm(5), mm(4)));
  // The tank as mounted, under the title.
  painter.save();
  painter.translate(mm(5), 0);
  const double mounting = PaintMountingLines(painter, mm(5) + title.Height(), CurvePictureWidth - mm(10), input,
                                             figures);
  painter.restore();
  TCalibrationCurve curve(figures.Curve, figures.FillLimit, input.Numbers(), figures.FillShown);
  curve.MarkPoints(measured);
  curve.Paint(painter, page.adjusted(mm(4), mm(6) + title.Height() + mounting, -mm(2), -mm(3)));
}

// A4 portrait with the certificate's own margins, at 1200 dots per inch.
TPdfPages CertificatePages(const QString& title) {
  return {QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 12),
                      QPageLayout::Millimeter),
          1200, title};
}

} // namespace

int PrintCertificate(QPagedPaintDevice& device, const run::TAssembly& input, const TReportLocale& locale) {
  QPainter painter;
  if (!painter.begin(&device))
    throw Exception("Cannot start painting the certificate");
  TCertificateWriter writer(painter, device, locale);
  writer.Append(input);
  if (!painter.end())
    throw Exception("Cannot finish painting the certificate");
  return writer.PageCount();
}

int WriteCertificatePdf(const std::string& path, const run::TAssembly& input, const TReportLocale& locale) {
  return WriteCertificatePdf(path, input, locale, CertificatePages(CertificateTitle(input.Run().Serial)));
}

int WriteCertificatePdf(const std::string& path, const run::TAssembly& input, const TReportLocale& locale,
                        const TPdfPages& pages) {
  bool given = false;
  // Not owned: the one certificate's run is the caller's.
  const std::shared_ptr<const run::TAssembly> only(&input, [](const run::TAssembly*) {});
  return WriteCertificatesPdf(
      path, pages,
      [&]() -> std::shared_ptr<const run::TAssembly> {
        if (given)
          return nullptr;
        given = true;
        return only;
      },
      locale);
}

int WriteCertificatesPdf(const std::string& path, const QString& title, const TNextCertificate& next,
                         const TReportLocale& locale) {
  return WriteCertificatesPdf(path, CertificatePages(title), next, locale);
}

int WriteCertificatesPdf(const std::string& path, const TPdfPages& setup, const TNextCertificate& next,
                         const TReportLocale& locale) {
  int pages = 0;
  save::SaveFile(path, [&](const save::TSaveSpace& space) {
    view::TSaveDevice file(*space.Output);
    {
      QPdfWriter pdf(&file);
      pdf.setPageLayout(setup.Layout);
      pdf.setResolution(setup.Resolution);
      pdf.setTitle(setup.Title);
      pdf.setCreator(QStringLiteral("torotare"));
      QPainter painter;
      if (!painter.begin(&pdf))
        throw Exception("Cannot start painting the certificate");
      TCertificateWriter writer(painter, pdf, locale);
      // A full disk ends a long line's certificates at once; the save says why.
      while (!space.Output->Failed())
        if (const std::shared_ptr<const run::TAssembly> input = next())
          writer.Append(*input);
        else
          break;
      if (!painter.end())
        throw Exception("Cannot finish painting the certificate");
      pages = writer.PageCount();
    }
  });
  return pages;
}

std::optional<TPictureFormat> PictureFormatOf(std::string_view path) {
  const auto dot = path.find_last_of("./");
  if (dot == std::string_view::npos || path[dot] != '.')
    return std::nullopt;
  std::string extension(path.substr(dot + 1));
  for (char& c : extension)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "png")
    return TPictureFormat::Png;
  if (extension == "svg")
    return TPictureFormat::Svg;
  return std::nullopt;
}

namespace {

// What the curve's picture shows: the figures, and a water draw's measured points.
struct TCurvePicture {
  TCertificateFigures Figures;
  std::vector<TCurvePoint> Measured;
};

TCurvePicture CurvePictureOf(const run::TAssembly& input) {
  // The curve needs neither the table nor its widths: only the profile, the
  // fill limit and the points.
  TCurvePicture picture{MakeCurveFigures(input), {}};
  if (input.Calibration().WaterDraw)
    for (const TWaterDrawResidual& point : input.Calibration().WaterDraw->Points)
      picture.Measured.push_back({point.LevelMm, point.MeasuredLitres});
  return picture;
}

QImage CurveCanvas() {
  QImage image(CurvePictureWidth, CurvePictureHeight, QImage::Format_RGB32);
  image.setDotsPerMeterX(CurveDotsPerMeter);
  image.setDotsPerMeterY(CurveDotsPerMeter);
  return image;
}

} // namespace

QImage CurveImage(const run::TAssembly& input) {
  const TCurvePicture picture = CurvePictureOf(input);
  QImage image = CurveCanvas();
  const TFittedTitle title = CurveTitle(image, input.Run().Serial);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintCurvePicture(painter, title, input, picture.Figures, picture.Measured);
  return image;
}

void WriteCurvePicture(const std::string& path, const run::TAssembly& input) {
  if (!PictureFormatOf(path))
    throw Exception("The curve is written as .png or .svg, not \"" + path + "\"");
  const TCurvePicture picture = CurvePictureOf(input);
  const TCertificateFigures& figures = picture.Figures;
  const std::vector<TCurvePoint>& measured = picture.Measured;

  // The PNG's own resolution sets the sizes of text; the SVG is laid out as
  // the PNG is, so that both show the same picture.
  QImage image = CurveCanvas();
  const TFittedTitle title = CurveTitle(image, input.Run().Serial);

  WritePicture(path, image, TCalibrationCurve::tr("Градуировочная кривая"),
               [&](QPainter& painter) { PaintCurvePicture(painter, title, input, figures, measured); });
}

void WritePicture(const std::string& path, QImage& image, const QString& svgTitle,
                  const std::function<void(QPainter&)>& paint) {
  const auto format = PictureFormatOf(path);
  if (!format)
    throw Exception("A picture is written as .png or .svg, not \"" + path + "\"");
  save::SaveFile(path, [&](const save::TSaveSpace& space) {
    view::TSaveDevice file(*space.Output);
    if (*format == TPictureFormat::Png) {
      {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint(painter);
      }
      QImageWriter writer(&file, "png");
      if (!writer.write(image))
        throw Exception("Cannot write " + save::ShownName(path) + ": its PNG could not be made");
    } else {
      QSvgGenerator svg;
      svg.setOutputDevice(&file);
      svg.setSize(image.size());
      svg.setViewBox(QRect(QPoint(0, 0), image.size()));
      svg.setResolution(static_cast<int>(image.dotsPerMeterX() * 0.0254 + 0.5));
      svg.setTitle(svgTitle);
      QPainter painter;
      if (!painter.begin(&svg))
        throw Exception("Cannot write " + save::ShownName(path) + ": the SVG writer did not start");
      paint(painter);
      painter.end();
    }
  });
}

} // namespace torotare::report
