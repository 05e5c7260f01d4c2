#pragma once

#include "model/errors.h"
#include "model/tank_inputs.h"

#include <span>
#include <string>
#include <string_view>

namespace torotare::cli {

// A command line that cannot be understood: exit status 2.
class EUsageError : public Exception {
public:
  using Exception::Exception;
};

enum class TOutputFormat { Table, Csv };

// What the tank maker asks for instead of the tare table.
enum class TVolumeRequest {
  None,
  VolumeAt,        // --volume-at MM: the litres held at a level
  LevelFor,        // --level-for LITRES: the level that holds a volume
  LevelForPercent, // --level-for-percent PCT: the level at a share of the total
  VolumeStep,      // --volume-step LITRES: the table by volume
  Gauge,           // --gauge N: the level sender's table
};

struct TOptions {
  TTankInputs Inputs;          // texts as given, read later with the locale's separator
  int LevelStepMm = 5;
  TOutputFormat Format = TOutputFormat::Table;
  bool TotalOnly = false;
  bool Help = false;
  bool Version = false;
  std::string SectionPath;     // --section: write the cross-section picture here
  std::string ScaleText;       // --scale, in the user's notation; empty for the default
  std::string WorkbookPath;    // --output: export the table to this workbook
  TVolumeRequest Request = TVolumeRequest::None;
  std::string RequestText;     // the number given with the request, in the user's notation
  int GaugeDivisions = 0;      // --gauge N
  std::string PdfPath;         // --pdf: write the calibration certificate here
  std::string Serial;          // --serial: the tank's serial number on the certificate
  std::string FillLimitText;   // --fill-limit, in the user's notation; empty for 80 %
  std::string PlotPath;        // --plot: the calibration curve alone, .png or .svg
  std::string BatchPath;       // --batch: a product-line file of many models instead of one tank
};

// Parses the arguments after the program's name. Numbers given as lengths stay
// texts here; whole-number options are checked at once. Raises EUsageError.
TOptions ParseOptions(std::span<const std::string_view> args, std::string_view decimalSeparator);

// The --fill-limit percentage, read in the user's notation, or 80 when it is
// not given. Raises EUsageError outside 0 to 100 and torotare::Exception for a
// text that is no number.
double FillLimitPercentOf(const TOptions& options, std::string_view decimalSeparator);

extern const char* const UsageText;

} // namespace torotare::cli
