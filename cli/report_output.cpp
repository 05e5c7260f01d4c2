#include "cli/report_output.h"

#include "report/line_certificates.h"
#include "platform/open_files.h"
#include "platform/translations.h"
#include "platform/user_locale.h"
#include "report/dial.h"
#include "report/report_files.h"

#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <memory>

namespace torotare::cli {

namespace {

// Text on a page needs fonts, and Qt reaches fonts only through a GUI
// application. The command line never shows a window, so the offscreen
// platform serves, with or without a display.
std::unique_ptr<QGuiApplication> StartFonts() {
  if (QGuiApplication::instance())
    return nullptr;
  platform::CheckRoomToDraw();
  // Standard error carries the program's one line on failure; Qt's own notes
  // (a missing runtime folder and the like) would only confuse it.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
      std::fprintf(stderr, "torotare-table: %s\n", qPrintable(message));
  });
  static char name[] = "torotare-table";
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  static char* arguments[] = {name, platformOption, platform, nullptr};
  static int count = 3;
  auto application = std::make_unique<QGuiApplication>(count, arguments);
  // Qt switches the C library to the user's locale; numbers written through
  // it later (the workbook's) must keep the point they are written with.
  std::setlocale(LC_NUMERIC, "C");
  return application;
}

} // namespace

void WriteReports(const TOptions& options, const run::TAssembly& pieces) {
  const auto application = StartFonts();
  // The certificate's headings in the user's language; the rest of the
  // command line speaks as it always has.
  const platform::TTranslations translations;
  const report::TReportLocale locale{QString::fromStdString(platform::UserDateToday())};
  if (!options.PdfPath.empty())
    report::WriteCertificatePdf(options.PdfPath, pieces, locale);
  if (!options.PlotPath.empty())
    report::WriteCurvePicture(options.PlotPath, pieces);
  if (!options.DialPath.empty() && options.Asked.FloatTable)
    report::WriteDialPicture(options.DialPath, pieces.Float(), options.Serial, pieces.Numbers());
}

void WriteLineCertificates(const std::string& pdfPath, const std::vector<line::TModelSummary>& models,
                           const run::TRun& lineRun) {
  const auto application = StartFonts();
  const platform::TTranslations translations;
  const report::TReportLocale locale{QString::fromStdString(platform::UserDateToday())};
  report::WriteLineCertificates(pdfPath, models, lineRun, locale);
}

} // namespace torotare::cli
