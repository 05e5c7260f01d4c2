#pragma once

#include "cli/options.h"

#include <string>

namespace torotare::cli {

// Whether the command line asks for the certificate or the curve.
inline bool WantsReport(const TOptions& options) { return !options.PdfPath.empty() || !options.PlotPath.empty(); }

// Writes the certificate (--pdf) and the curve (--plot) that the options ask
// for. Raises torotare::Exception, worded for the user, at the first failure;
// a file already written stays.
void WriteReports(const TOptions& options, const std::string& decimalSeparator);

} // namespace torotare::cli
