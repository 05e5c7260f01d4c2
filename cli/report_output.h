#pragma once

#include "cli/options.h"

#include <istream>
#include <string>

namespace torotare::cli {

// Whether the command line asks for the certificate or the curve.
inline bool WantsReport(const TOptions& options) { return !options.PdfPath.empty() || !options.PlotPath.empty(); }

// Writes the certificate (--pdf) and the curve (--plot) that the options ask
// for. Raises torotare::Exception, worded for the user, at the first failure;
// a file already written stays.
void WriteReports(const TOptions& options, const std::string& decimalSeparator);

// Writes one certificate per model of the product line `models` into the PDF
// `pdfPath`, in file order, each on new pages with the model's name as its
// serial. The line has been read and checked whole before; it is read again
// here, one model at a time, so that no model's table is held.
void WriteLineCertificates(const std::string& pdfPath, std::istream& models, const std::string& fileName,
                           double fillLimitPercent, const std::string& decimalSeparator);

} // namespace torotare::cli
