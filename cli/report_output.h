#pragma once

#include "line/line_summary.h"
#include "cli/options.h"
#include "model/calibration.h"
#include "model/float_gauge.h"
#include "model/mounting.h"
#include "model/stop_valve.h"

#include <optional>
#include <string>
#include <vector>

namespace torotare::cli {

// Whether the command line asks for the certificate or the curve.
inline bool WantsReport(const TOptions& options) { return !options.PdfPath.empty() || !options.PlotPath.empty(); }

// Writes the certificate (--pdf), the curve (--plot) and the float gauge's
// dial (--dial) that the options ask for, of the tank as `calibration`
// states it and the options mount it; the certificate with a page of the
// stop valve's table and pages of the float gauge when given. Raises
// torotare::Exception, worded for the user, at the first failure. The
// separator writes the numbers on the pages.
void WriteReports(const TOptions& options, const TCalibration& calibration, const std::string& decimalSeparator,
                  const std::optional<TStopValveTable>& stopValve = std::nullopt,
                  const std::optional<TFittedFloatGauge>& floatGauge = std::nullopt);

// Writes one certificate per model of a product line into the PDF `pdfPath`,
// in file order, each on new pages with the model's name as its serial. The
// models have been computed whole before; one certificate's table is held at
// a time.
// A model's tolerance cells take the place of `tolerances` dimension by
// dimension; every model as `mounting` mounts it, when given.
void WriteLineCertificates(const std::string& pdfPath, const std::vector<line::TModelSummary>& models,
                           double fillLimitPercent, const TTolerances& tolerances, const std::string& decimalSeparator,
                           const std::optional<TMounting>& mounting = std::nullopt);

} // namespace torotare::cli
