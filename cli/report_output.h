#pragma once

#include "line/line_summary.h"
#include "cli/options.h"
#include "model/calibration.h"

#include <string>
#include <vector>

namespace torotare::cli {

// Whether the command line asks for the certificate or the curve.
inline bool WantsReport(const TOptions& options) { return !options.PdfPath.empty() || !options.PlotPath.empty(); }

// Writes the certificate (--pdf) and the curve (--plot) that the options ask
// for, of the tank as `calibration` states it. Raises torotare::Exception,
// worded for the user, at the first failure. The separator writes the numbers
// on the pages.
void WriteReports(const TOptions& options, const TCalibration& calibration, const std::string& decimalSeparator);

// Writes one certificate per model of a product line into the PDF `pdfPath`,
// in file order, each on new pages with the model's name as its serial. The
// models have been computed whole before; one certificate's table is held at
// a time.
// A model's tolerance cells take the place of `tolerances` dimension by
// dimension.
void WriteLineCertificates(const std::string& pdfPath, const std::vector<line::TModelSummary>& models,
                           double fillLimitPercent, const TTolerances& tolerances, const std::string& decimalSeparator);

} // namespace torotare::cli
