#pragma once

#include "report/certificate.h"
#include "report/certificate_figures.h"

#include <QPageLayout>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QImage;
class QPagedPaintDevice;
class QPainter;

namespace torotare::report {

// Paints one certificate on a paged device that no painter is active on: a
// printer from the print dialog, or a PDF writer. Returns the pages painted.
int PrintCertificate(QPagedPaintDevice& device, const run::TAssembly& input, const TReportLocale& locale);

// Writes the certificate as an A4 portrait PDF with its fonts embedded. The
// file appears complete or not at all; an older file of that name stays as
// it was on any failure, which is raised as torotare::Exception. Returns the
// number of pages.
int WriteCertificatePdf(const std::string& path, const run::TAssembly& input, const TReportLocale& locale);

// How a PDF's pages are set up: the paper and its margins, the dots per inch
// the pages are painted at, and the document's title.
struct TPdfPages {
  QPageLayout Layout;
  int Resolution = 1200;
  QString Title;
};

// The certificate as a printer set up as `pages` prints it to a file, saved
// as WriteCertificatePdf saves.
int WriteCertificatePdf(const std::string& path, const run::TAssembly& input, const TReportLocale& locale,
                        const TPdfPages& pages);

// The run of the next certificate, or none after the last.
using TNextCertificate = std::function<std::shared_ptr<const run::TAssembly>()>;

// Writes many certificates into one such PDF, each starting on a new page, as
// `next` gives their runs. Only one certificate's figures are held at a
// time. Saved as WriteCertificatePdf saves; returns the number of pages.
int WriteCertificatesPdf(const std::string& path, const QString& title, const TNextCertificate& next,
                         const TReportLocale& locale);
// The same on pages set up as `pages`.
int WriteCertificatesPdf(const std::string& path, const TPdfPages& pages, const TNextCertificate& next,
                         const TReportLocale& locale);

enum class TPictureFormat { Png, Svg };

// The picture format a file name asks for by its extension (any case).
std::optional<TPictureFormat> PictureFormatOf(std::string_view path);

// The calibration curve's picture size: PNG pixels, and the SVG's view box.
inline constexpr int CurvePictureWidth = 1600;
inline constexpr int CurvePictureHeight = 1000;

// The calibration curve alone as WriteCurvePicture's PNG shows it, for a
// window to show what a save would write.
QImage CurveImage(const run::TAssembly& input);

// Writes the calibration curve alone, titled with the serial when there is one, as PNG or
// SVG by the file's extension; saved as WriteCertificatePdf saves.
void WriteCurvePicture(const std::string& path, const run::TAssembly& input);

// Writes a picture painted by `paint`, as PNG or SVG by the file's
// extension: the PNG is `image` itself (its size and resolution), the SVG is
// laid out as the PNG is, so that both show the same picture; `svgTitle`
// names the SVG's document. Saved as WriteCertificatePdf saves.
void WritePicture(const std::string& path, QImage& image, const QString& svgTitle,
                  const std::function<void(QPainter&)>& paint);

} // namespace torotare::report
