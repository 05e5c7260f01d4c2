// torotare-table: the tare table of a toroidal tank on the command line.

#include "cli/line_summary.h"
#include "cli/options.h"
#include "cli/product_line.h"
#include "cli/table_writer.h"
#include "cli/tare_grid.h"
#include "export/Unit_xls.h"
#include "export/spreadsheet_server.h"
#include "platform/user_locale.h"
#include "model/errors.h"
#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/tank_inputs.h"
#include "view/picture_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace torotare;

constexpr const char* ProgramName = "torotare-table";

int Fail(const char* message, int status) {
  std::fprintf(stderr, "%s: %s\n", ProgramName, message);
  return status;
}

// The picture the window shows at start-up, unless another scale is asked for.
void WriteSection(const TCavityProfile& profile, const cli::TOptions& options, const std::string& separator) {
  constexpr double StartUpScale = 3.0;
  const double scale =
      options.ScaleText.empty() ? StartUpScale : static_cast<double>(StrToFloat(options.ScaleText, separator));
  view::WriteCrossSectionPng(profile, scale, options.SectionPath);
}

// The export's own failures, on one line: a message box would show them.
bool ExportWorkbook(const TCavityProfile& profile, const cli::TOptions& options, const std::string& separator) {
  ole::RegisterSpreadsheetServer(separator);
  const cli::TTareGrid grid(profile, options.LevelStepMm, separator);
  return xls::ExportGridToExcel(grid, "Tare table", options.WorkbookPath, [](const std::string& message) {
    std::string line;
    for (char c : message)
      line += c == '\n' ? std::string(": ") : std::string(1, c);
    Fail(line.c_str(), 1);
  });
}

double FillLimit(const cli::TOptions& options, const std::string& separator) {
  if (options.FillLimitText.empty())
    return FillLimitPercent;
  const auto percent = static_cast<double>(StrToFloat(options.FillLimitText, separator));
  if (!(percent >= 0 && percent <= 100))
    throw cli::EUsageError("--fill-limit takes a percentage from 0 to 100, not '" + options.FillLimitText + "'");
  return percent;
}

// Every line is read and computed before the first byte goes out, so a bad
// line leaves stdout empty.
int RunBatch(const cli::TOptions& options, const std::string& separator) {
  const double fillLimit = FillLimit(options, separator);
  const std::string& path = options.BatchPath;
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    throw cli::EProductLineError(path, 0, "", "a folder, not a file");
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw cli::EProductLineError(path, 0, "", std::string("cannot open the file: ") + std::strerror(errno));
  cli::TProductLineReader reader(file, path, separator);
  const std::vector<cli::TModelSummary> rows = cli::SummarizeProductLine(reader, fillLimit, separator);
  cli::WriteSummary(stdout, rows, fillLimit, options.Format, separator);
  return 0;
}

int Run(int argc, char** argv) {
  const std::string separator = UserDecimalSeparator();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const cli::TOptions options = cli::ParseOptions(args, separator);

  if (options.Help) {
    std::fputs(cli::UsageText, stdout);
    return 0;
  }
  if (options.Version) {
    std::printf("%s %s\n", ProgramName, TOROTARE_VERSION);
    return 0;
  }
  if (!options.BatchPath.empty())
    return RunBatch(options, separator);

  const TCavityProfile profile = ProfileFromInputs(options.Inputs, separator);
  if (!options.WorkbookPath.empty() || !options.SectionPath.empty()) {
    int status = 0;
    if (!options.SectionPath.empty())
      WriteSection(profile, options, separator);
    if (!options.WorkbookPath.empty() && !ExportWorkbook(profile, options, separator))
      status = 1;
    if (options.TotalOnly)
      cli::WriteTotal(stdout, profile, options.LevelStepMm, separator);
    return status;
  }
  if (options.TotalOnly)
    cli::WriteTotal(stdout, profile, options.LevelStepMm, separator);
  else
    cli::WriteTareTable(stdout, profile, options.LevelStepMm, options.Format, separator);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const cli::EUsageError& e) {
    return Fail(e.what(), 2);
  } catch (const Exception& e) {
    return Fail(e.what(), 1);
  } catch (const std::bad_alloc&) {
    return Fail("not enough memory", 1);
  } catch (const std::exception& e) {
    return Fail(e.what(), 1);
  }
}
