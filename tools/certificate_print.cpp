#include "tools/certificate_print.h"

#include "platform/user_locale.h"
#include "report/report_files.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QWidget>

namespace torotare::tools {

void PrintCertificate(const TTank& tank, const TNumberFormat& numbers, QPrinter& printer) {
  run::TRun run;
  run.Tank = tank;
  run.Numbers.DecimalSeparator = numbers.DecimalSeparator;
  run.Asked.Certificate = true;
  PrintCertificate(run::TAssembly(run), printer);
}

void PrintCertificate(const run::TAssembly& input, QPrinter& printer) {
  const report::TReportLocale locale{QString::fromStdString(platform::UserDateToday())};
  if (printer.outputFileName().isEmpty()) {
    report::PrintCertificate(printer, input, locale);
    return;
  }
  // Printed to a file, the printer would truncate the file as it starts and
  // leave a blank page on a failure; the save path writes the same pages
  // beside it and replaces the file only once they are complete.
  const report::TPdfPages pages{printer.pageLayout(), printer.resolution(), printer.docName()};
  report::WriteCertificatePdf(QFile::encodeName(printer.outputFileName()).toStdString(), input, locale, pages);
}

TCertificatePrinting::TCertificatePrinting(QWidget& window, TNumberFormat numbers, TReportCurrent report)
    : QObject(&window), Window(window), Numbers(std::move(numbers)), Report(report),
      Printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  Printer->setPageSize(QPageSize(QPageSize::A4));
  Printer->setPageOrientation(QPageLayout::Portrait);
  Printer->setDocName(QStringLiteral("torotare"));
  auto* print = new QShortcut(QKeySequence::Print, &window);
  connect(print, &QShortcut::activated, this, [this] { Guarded(Report, [this] { Print(); }); });
}

TCertificatePrinting::~TCertificatePrinting() = default;

void TCertificatePrinting::Print() {
  // Before the dialog asks anything: the table shows another tank than the
  // fields, and a certificate of either would mislead.
  Tank.RaiseRefusal();
  const TTank tank = Tank.Tank;
  QPrintDialog dialog(Printer.get(), &Window);
  if (dialog.exec() != QDialog::Accepted)
    return;
  PrintCertificate(tank, Numbers, *Printer);
}

} // namespace torotare::tools
