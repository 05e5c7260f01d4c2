#pragma once

#include "tools/current_tank.h"
#include "tools/tool_report.h"
#include "model/tank.h"
#include "run/assembly.h"

#include <QObject>

#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace torotare::tools {

// Paints the certificate of the run `input` as the print dialog has set
// `printer` up. A printer prints it; a file chosen in the dialog is saved as
// every file is (torotare::save::SaveFile): the finished certificate in place
// of an older file, or on any failure the older file as it was and nothing
// else. Failures are raised.
void PrintCertificate(const run::TAssembly& input, QPrinter& printer);
// The same for `tank` with the default fill limit and no serial number.
void PrintCertificate(const TTank& tank, const TNumberFormat& numbers, QPrinter& printer);

// Ctrl+P in `window` prints the current tank's certificate through the
// standard print dialog, which keeps its printer and settings for the next
// time. While the fields hold a value the window refused, the key reports
// that refusal, as the recalculation did, and no dialog opens. Failures go to
// the standard report. A child of `window`.
class TCertificatePrinting final : public QObject {
public:
  TCertificatePrinting(QWidget& window, TNumberFormat numbers, TReportCurrent report);
  ~TCertificatePrinting() override;

  void SetCurrentTank(const TCurrentTank& tank) { Tank = tank; }

  // What Ctrl+P does; raises what it reports.
  void Print();

private:
  QWidget& Window;
  TNumberFormat Numbers;
  TReportCurrent Report;
  std::unique_ptr<QPrinter> Printer;
  TCurrentTank Tank;
};

} // namespace torotare::tools
