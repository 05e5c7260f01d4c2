#pragma once

#include "report/certificate_figures.h"

class QPrinter;

namespace torotare::window {

class TForm2;

// The certificate of the tank the window's inputs describe, with the
// default fill limit and no serial number. Reads the inputs as Recalculate
// reads them and raises EConvertError for one that is not a number.
report::TCertificateInput WindowCertificateInput(const TForm2& window);

// Paints the window's certificate on `printer`, as the print dialog has set
// it up: a printer, or a PDF file chosen in the dialog.
void PrintWindowCertificate(const TForm2& window, QPrinter& printer);

// The window's keyboard habits beyond its controls: Ctrl+P opens the
// standard print dialog and prints the certificate (the dialog keeps its
// printer and settings for the next time); Ctrl+C in the tare table copies
// the selected cells (see GridSelectionText). Failures go to the standard
// report.
void InstallReportKeys(TForm2& window);

} // namespace torotare::window
