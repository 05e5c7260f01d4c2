// torotare-table: the tare table of a toroidal tank on the command line.

#include "cli/line_summary.h"
#include "cli/line_workbook.h"
#include "cli/options.h"
#include "cli/product_line.h"
#include "cli/report_output.h"
#include "cli/table_writer.h"
#include "export/Unit_xls.h"
#include "save/save_file.h"
#include "export/spreadsheet_server.h"
#include "platform/user_locale.h"
#include "model/errors.h"
#include "model/fill_level.h"
#include "model/level_for_volume.h"
#include "model/number_text.h"
#include "model/tank_inputs.h"
#include "model/volume_tables.h"
#include "view/picture_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <span>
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
bool ExportWorkbook(const TCavityProfile& profile, const cli::TOptions& options, long double requestNumber,
                    const std::string& separator) {
  xls::RegisterSpreadsheetServer(separator);
  const auto showError = [](const std::string& message) {
    std::string line;
    for (char c : message)
      line += c == '\n' ? std::string(": ") : std::string(1, c);
    Fail(line.c_str(), 1);
  };
  if (options.Request == cli::TVolumeRequest::VolumeStep) {
    // Its rows are tare-table rows by volume: the same grid, the same sheet.
    const xls::TTareGridCells grid =
        xls::TTareGridCells::ForRows(TVolumeStepTable(profile, requestNumber), separator);
    return xls::ExportGridToExcel(grid, "Tare table", options.WorkbookPath, showError);
  }
  const xls::TTareGridCells grid = xls::TTareGridCells::ForTable(profile, options.LevelStepMm, separator);
  return xls::ExportGridToExcel(grid, "Tare table", options.WorkbookPath, showError);
}

// Every line is read and computed before the first byte goes out, so a bad
// line leaves stdout empty and writes no file. With --output or --pdf the
// summary goes into the workbook instead of stdout.
int RunBatch(const cli::TOptions& options, const std::string& separator) {
  const double fillLimit = cli::FillLimitPercentOf(options, separator);
  const std::string& path = options.BatchPath;
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    throw cli::EProductLineError(path, 0, "", "a folder, not a file");
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw cli::EProductLineError(path, 0, "", std::string("cannot open the file: ") + std::strerror(errno));
  cli::TProductLineReader reader(file, path, separator);
  const std::vector<cli::TModelSummary> rows = cli::SummarizeProductLine(reader, fillLimit, separator);
  if (options.WorkbookPath.empty() && options.PdfPath.empty()) {
    cli::WriteSummary(stdout, rows, fillLimit, options.Format, separator);
    return 0;
  }
  if (!options.WorkbookPath.empty())
    cli::WriteLineWorkbook(options.WorkbookPath, path, rows, fillLimit, separator);
  if (!options.PdfPath.empty()) {
    file.clear();
    file.seekg(0);
    if (!file)
      throw cli::EProductLineError(path, 0, "", "cannot read the file again");
    cli::WriteLineCertificates(options.PdfPath, file, path, fillLimit, separator);
  }
  return 0;
}

// The answer to a request for one number.
double RequestedValue(const TCavityProfile& profile, cli::TVolumeRequest request, long double number) {
  switch (request) {
  case cli::TVolumeRequest::VolumeAt:
    return FillLevelAtLevel(profile, static_cast<double>(number)).Litres;
  case cli::TVolumeRequest::LevelFor:
    return FillLevelForVolume(profile, static_cast<double>(number * 1e6L)).LevelMm;
  default:
    return FillLevelAtPercent(profile, static_cast<double>(number)).LevelMm;
  }
}

// The table that the request asks for on stdout: by level, by volume or for a gauge.
void WriteRequestedTable(const TCavityProfile& profile, const cli::TOptions& options, long double requestNumber,
                         const std::string& separator) {
  if (options.Request == cli::TVolumeRequest::VolumeStep) {
    TVolumeStepTable table(profile, requestNumber);
    cli::WriteTable(stdout, TareHeader, table, options.Format, separator);
  } else if (options.Request == cli::TVolumeRequest::Gauge) {
    TGaugeTable table(profile, options.GaugeDivisions);
    cli::WriteTable(stdout, GaugeHeader, table, options.Format, separator);
  } else {
    cli::WriteTareTable(stdout, profile, options.LevelStepMm, options.Format, separator);
  }
}

int Run(int argc, char** argv, const std::string& separator) {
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
  const bool takesNumber = options.Request != cli::TVolumeRequest::None && options.Request != cli::TVolumeRequest::Gauge;
  const long double requestNumber = takesNumber ? StrToFloat(options.RequestText, separator) : 0;
  const bool oneValue = options.Request == cli::TVolumeRequest::VolumeAt ||
                        options.Request == cli::TVolumeRequest::LevelFor ||
                        options.Request == cli::TVolumeRequest::LevelForPercent;
  // A request is checked before any file is written, so that a bad one leaves
  // no picture behind: a number is worked out, a table's limits are checked.
  double value = 0;
  if (oneValue)
    value = RequestedValue(profile, options.Request, requestNumber);
  else if (options.Request == cli::TVolumeRequest::VolumeStep)
    (void)TVolumeStepTable(profile, requestNumber);
  else if (options.Request == cli::TVolumeRequest::Gauge)
    (void)TGaugeTable(profile, options.GaugeDivisions);

  int status = 0;
  if (!options.SectionPath.empty())
    WriteSection(profile, options, separator);
  if (cli::WantsReport(options))
    cli::WriteReports(options, separator);
  if (!options.WorkbookPath.empty() && !ExportWorkbook(profile, options, requestNumber, separator))
    status = 1;
  if (options.TotalOnly)
    cli::WriteTotal(stdout, profile, options.LevelStepMm, separator);
  else if (oneValue)
    cli::WriteValue(stdout, value, separator);
  else if (options.WorkbookPath.empty() && options.SectionPath.empty() && !cli::WantsReport(options))
    WriteRequestedTable(profile, options, requestNumber, separator);
  return status;
}

// What the tank holds, as the total field shows it, for a refusal that it explains.
std::string TotalText(double totalMm3, const std::string& separator) {
  return FloatToStr(LitresOf(MillilitresOf(totalMm3)), separator) + " litres";
}

} // namespace

int main(int argc, char** argv) {
  // Ctrl-C or a termination request during a save leaves no file of ours behind.
  save::RemoveUnfinishedSavesOnTermination();
  std::string separator = ".";
  try {
    separator = platform::UserDecimalSeparator();
    return Run(argc, argv, separator);
  } catch (const cli::EUsageError& e) {
    return Fail(e.what(), 2);
  } catch (const EVolumeOutOfRange& e) {
    if (!e.TotalMm3)
      return Fail(e.what(), 1);
    const std::string line = e.GetMessage() + ": its total volume is " + TotalText(*e.TotalMm3, separator);
    return Fail(line.c_str(), 1);
  } catch (const Exception& e) {
    return Fail(e.what(), 1);
  } catch (const std::bad_alloc&) {
    return Fail("not enough memory", 1);
  } catch (const std::exception& e) {
    return Fail(e.what(), 1);
  }
}
