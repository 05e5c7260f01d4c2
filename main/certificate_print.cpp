#include "main/certificate_print.h"

#include "main/Unit2.h"
#include "main/exception_report.h"
#include "main/grid_copy.h"
#include "model/tank.h"
#include "platform/user_locale.h"
#include "report/report_files.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>

#include <memory>

namespace torotare::window {

namespace {

// Keeps the printer the dialog set up, so that a second Ctrl+P offers the
// same printer, file and paper.
class TCertificatePrinting final : public QObject {
public:
  explicit TCertificatePrinting(TForm2& window) : QObject(&window), Window(window) {
    Printer.setPageSize(QPageSize(QPageSize::A4));
    Printer.setPageOrientation(QPageLayout::Portrait);
    Printer.setDocName(QStringLiteral("torotare"));
  }

  void Print() {
    // The inputs are read first: a field that is not a number is reported
    // before the dialog asks anything.
    (void)WindowCertificateInput(Window);
    QPrintDialog dialog(&Printer, &Window);
    if (dialog.exec() != QDialog::Accepted)
      return;
    PrintWindowCertificate(Window, Printer);
  }

private:
  TForm2& Window;
  QPrinter Printer{QPrinter::HighResolution};
};

} // namespace

report::TCertificateInput WindowCertificateInput(const TForm2& window) {
  TTankInputs texts;
  texts.OuterDiameter = window.Edit1->text().toStdString();
  texts.InnerDiameter = window.Edit2->text().toStdString();
  texts.OverallHeight = window.Edit3->text().toStdString();
  texts.WallThickness = window.Edit4->text().toStdString();
  texts.ShapePosition = window.ScrollBar1->value();
  texts.FullnessPosition = window.ScrollBar2->value();
  report::TCertificateInput input;
  input.Tank = ReadTank(texts, window.DecimalSeparator());
  // Checked here, where the window's message can name the field's text.
  (void)ProfileOf(input.Tank);
  return input;
}

void PrintWindowCertificate(const TForm2& window, QPrinter& printer) {
  const report::TReportLocale locale{window.DecimalSeparator(), QString::fromStdString(platform::UserDateToday())};
  report::PrintCertificate(printer, WindowCertificateInput(window), locale);
}

void InstallReportKeys(TForm2& window) {
  auto* printing = new TCertificatePrinting(window);
  auto* print = new QShortcut(QKeySequence::Print, &window);
  QObject::connect(print, &QShortcut::activated, printing, [printing] { Guarded([printing] { printing->Print(); }); });
  InstallGridCopy(*window.sg_tare1);
}

} // namespace torotare::window
