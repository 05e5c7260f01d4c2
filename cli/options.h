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
  std::string FillLimitText;   // --fill-limit, a percentage in the user's notation; empty for the default
  std::string BatchPath;       // --batch: a product-line file of many models instead of one tank
};

// Parses the arguments after the program's name. Numbers given as lengths stay
// texts here; whole-number options are checked at once. Raises EUsageError.
TOptions ParseOptions(std::span<const std::string_view> args, std::string_view decimalSeparator);

extern const char* const UsageText;

} // namespace torotare::cli
