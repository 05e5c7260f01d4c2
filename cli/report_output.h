#pragma once

// What a run draws and paints through Qt: the certificate, the curve and the
// float gauge's dial, each from the run's own pieces.

#include "cli/options.h"
#include "line/line_summary.h"
#include "run/assembly.h"

#include <string>
#include <vector>

namespace torotare::cli {

// Writes the certificate (--pdf), the curve (--plot) and the float gauge's
// dial (--dial) that the options ask for, of the run's tank as its pieces
// state it; the certificate with the stop valve's and the float's pages when
// the run asks them. Raises torotare::Exception, worded for the user, at the
// first failure.
void WriteReports(const TOptions& options, const run::TAssembly& pieces);

// Writes one certificate per model of a product line into the PDF `pdfPath`
// (report::WriteLineCertificates), each the line's run with the model's tank.
void WriteLineCertificates(const std::string& pdfPath, const std::vector<line::TModelSummary>& models,
                           const run::TRun& lineRun);

} // namespace torotare::cli
