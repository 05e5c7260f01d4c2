#pragma once

#include "line/line_summary.h"
#include "report/certificate.h"
#include "run/run.h"

#include <string>
#include <vector>

namespace torotare::report {

// Writes one calibration certificate per model of a product line into the
// PDF `pdfPath`, in file order, each on new pages: the run of each is the
// line's `lineRun` (its fill limit, its mounting, its tolerances where a
// model's cells give none) with the model's tank, step and tolerances and
// its name as the serial. The models have been computed whole before; one
// certificate's table is held at a time. Saved as every file is: complete,
// or the old file as it was. `progress`, when given, hears of each
// certificate before it is painted, and may raise to stop.
void WriteLineCertificates(const std::string& pdfPath, const std::vector<line::TModelSummary>& models,
                           const run::TRun& lineRun, const TReportLocale& locale,
                           const line::TLineProgress& progress = {});

} // namespace torotare::report
