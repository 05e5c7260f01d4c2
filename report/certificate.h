#pragma once

#include "report/certificate_figures.h"

#include <QCoreApplication>
#include <QString>

#include <string>

class QPainter;
class QPagedPaintDevice;

namespace torotare::report {

// What the report takes from the user's locale beside the run's own number
// format: the day of issue as the user writes dates, read once at start by
// the program and passed down.
struct TReportLocale {
  QString IssueDate;
};

// Paints calibration certificates on a paged device (a PDF writer, a
// printer), one after another, each starting on a new page and numbering its
// own pages. Page 1 holds the heading, the inputs, the cavity's figures, the
// total and the fill limit, the cross-section drawn to scale and the
// calibration curve; the tare table follows on as many pages as it takes,
// streamed row by row, so memory stays flat however long the table is.
// The page size is whatever the device has (A4 for the PDF); the layout fits
// it.
class TCertificateWriter {
  Q_DECLARE_TR_FUNCTIONS(TCertificateWriter)

public:
  // `painter` is active on `device`, on a page nothing has been painted on.
  TCertificateWriter(QPainter& painter, QPagedPaintDevice& device, TReportLocale locale);

  // Paints one certificate. Every figure is computed before the first page of
  // it is started, so a tank the model refuses raises (as
  // MakeCertificateFigures) and adds nothing.
  void Append(const run::TAssembly& input);

  // Pages painted so far, by every certificate.
  int PageCount() const { return Pages; }

private:
  void StartPage();

  QPainter& Painter;
  QPagedPaintDevice& Device;
  TReportLocale Locale;
  int Pages = 0;
};

// The certificate's title: the heading and the serial number when there is one.
QString CertificateTitle(const std::string& serial);

} // namespace torotare::report
