#pragma once

#include "line/line_summary.h"
#include "report/certificate.h"

#include <string>
#include <vector>

namespace torotare::report {

// Writes one calibration certificate per model of a product line into the
// PDF `pdfPath`, in file order, each on new pages with the model's name as
// its serial, the line's fill limit, and `mounting` for every model. The
// models have been computed whole before; one certificate's table is held at
// a time. Saved as every file is: complete, or the old file as it was.
// `progress`, when given, hears of each certificate before it is painted, and
// may raise to stop.
void WriteLineCertificates(const std::string& pdfPath, const std::vector<line::TModelSummary>& models,
                           double fillLimitPercent, const TTolerances& tolerances,
                           const std::optional<TMounting>& mounting, const TReportLocale& locale,
                           const line::TLineProgress& progress = {});

} // namespace torotare::report
