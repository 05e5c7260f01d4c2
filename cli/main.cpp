// torotare-table: the tare table of a toroidal tank on the command line.

#include "line/line_summary.h"
#include "line/line_workbook.h"
#include "cli/calibration.h"
#include "cli/options.h"
#include "line/product_line.h"
#include "cli/report_output.h"
#include "tables/model_tables.h"
#include "tables/uncertainty_column.h"
#include "tables/table_writer.h"
#include "tables/text_output.h"
#include "export/Unit_xls.h"
#include "save/save_file.h"
#include "export/spreadsheet_server.h"
#include "platform/user_locale.h"
#include "model/calibration.h"
#include "model/errors.h"
#include "model/fill_level.h"
#include "model/level_for_volume.h"
#include "model/number_text.h"
#include "model/tank.h"
#include "model/volume_tables.h"
#include "view/picture_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace torotare;

constexpr const char* ProgramName = "torotare-table";

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "%s: %s\n", ProgramName, tables::OneLine(message).c_str());
  return status;
}

// The export's own failures, on one line: a message box would show them.
// With tolerances, the tare table's workbook carries each row's uncertainty.
bool ExportWorkbook(const TVolumeCurve& curve, const std::optional<TTableUncertainty>& uncertainty,
                    const cli::TOptions& options, const std::string& separator) {
  xls::RegisterSpreadsheetServer(separator);
  const auto showError = [](const std::string& message) {
    std::string line;
    for (char c : message)
      line += c == '\n' ? std::string(": ") : std::string(1, c);
    Fail(line, 1);
  };
  if (options.Question == cli::TQuestion::VolumeStep) {
    // Its rows are tare-table rows by volume: the same grid, the same sheet.
    const xls::TTareGridCells grid =
        xls::TTareGridCells::ForRows(TVolumeStepTable(curve, options.RequestNumber), separator);
    return xls::ExportGridToExcel(grid, "Tare table", options.WorkbookPath, showError);
  }
  xls::TTareGridCells grid = xls::TTareGridCells::ForRows(TTareTable(curve, options.LevelStepMm), separator);
  if (uncertainty) {
    // Column C: each row's U, rounded up to the millilitre as the printed table's.
    std::vector<std::int64_t> millilitres;
    millilitres.reserve(static_cast<std::size_t>(grid.RowCount() - 1));
    for (int row = 1; row < grid.RowCount(); ++row)
      millilitres.push_back(UncertaintyMillilitres(uncertainty->AtReading(grid.Row(row)->LevelMm).ExpandedLitres));
    grid.SetUncertainty(tables::HeaderText(tables::UncertaintyColumn, {}), std::move(millilitres));
  }
  return xls::ExportGridToExcel(grid, "Tare table", options.WorkbookPath, showError);
}

// Every line is read and computed before the first byte goes out, so a bad
// line leaves stdout empty and writes no file. The summary goes into the
// workbook with --output, and to stdout otherwise, beside any certificates.
int RunBatch(const cli::TOptions& options, const std::string& separator) {
  const bool standardInput = options.BatchPath == "-";
  const std::string name = standardInput ? "standard input" : options.BatchPath;
  std::ifstream file;
  if (!standardInput) {
    std::error_code error;
    if (std::filesystem::is_directory(name, error))
      throw line::EProductLineError(name, 0, "", "a folder, not a file");
    file.open(name, std::ios::binary);
    if (!file)
      throw line::EProductLineError(name, 0, "", std::string("cannot open the file: ") + std::strerror(errno));
  }
  line::TProductLineReader reader(standardInput ? std::cin : file, name, separator);
  const std::vector<line::TModelSummary> rows = line::SummarizeProductLine(reader, options.FillLimitPercent);

  // The workbook and the certificates are written both or neither.
  save::TSaveTogether together;
  if (!options.WorkbookPath.empty())
    line::WriteLineWorkbook(options.WorkbookPath, name, rows, options.FillLimitPercent, separator,
                            options.WorkbookLayout);
  if (!options.PdfPath.empty())
    cli::WriteLineCertificates(options.PdfPath, rows, options.FillLimitPercent, cli::TolerancesOf(options), separator);
  together.Commit();
  if (options.WorkbookPath.empty())
    line::WriteSummary(stdout, rows, options.FillLimitPercent, options.Format, separator);
  return 0;
}

// Levels are shown to 0.01 mm: one that rounds to the cavity's height is the
// full height, as the table's last row states it.
double LitresAtLevel(const TVolumeCurve& curve, long double levelMm, const std::string& separator) {
  const TFillLevel fill = FillLevelAtLevel(curve, static_cast<double>(levelMm));
  const double height = RoundToHundredth(curve.Profile.Height);
  if (RoundToHundredth(static_cast<double>(levelMm)) > height)
    throw Exception("The level is above the cavity: its height is " + FloatToStr(height, separator) + " mm");
  return fill.Litres;
}

// The tare table's last litres, as the window's total field shows it.
double TareTableTotal(const TVolumeCurve& curve, int levelStepMm) {
  TTareTable table(curve, levelStepMm);
  TTareRow last;
  while (!table.Done())
    last = table.Next();
  return last.Litres;
}

// The answer to a question of one number.
double RequestedValue(const TVolumeCurve& curve, const cli::TOptions& options, const std::string& separator) {
  switch (options.Question) {
  case cli::TQuestion::Total:
    return TareTableTotal(curve, options.LevelStepMm);
  case cli::TQuestion::VolumeAt:
    return LitresAtLevel(curve, options.RequestNumber, separator);
  case cli::TQuestion::LevelFor:
    return FillLevelForVolume(curve, static_cast<double>(options.RequestNumber * 1e6L)).LevelMm;
  default:
    return FillLevelAtPercent(curve, static_cast<double>(options.RequestNumber)).LevelMm;
  }
}

// The total with its expanded uncertainty and worst case, each rounded up to
// the millilitre, tab-separated on one line.
void WriteTotalWithUncertainty(double total, const TVolumeUncertainty& uncertainty, const std::string& separator) {
  const std::string line = FloatToStr(total, separator) + "\t" +
                           FloatToStr(LitresOf(UncertaintyMillilitres(uncertainty.ExpandedLitres)), separator) +
                           "\t" + FloatToStr(LitresOf(UncertaintyMillilitres(uncertainty.WorstCaseLitres)), separator) +
                           "\n";
  if (std::fputs(line.c_str(), stdout) == EOF || std::fflush(stdout) != 0)
    throw Exception(std::string("Cannot write the output: ") + std::strerror(errno));
}

int Run(int argc, char** argv, const std::string& separator) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const cli::TOptions options = cli::ParseOptions(args, separator);

  if (options.Help) {
    std::fputs(cli::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.Version) {
    std::printf("%s %s\n", ProgramName, TOROTARE_VERSION);
    return 0;
  }
  if (options.Question == cli::TQuestion::ProductLine)
    return RunBatch(options, separator);

  const TCavityProfile profile = ProfileOf(options.Tank);
  // The water draw is read and fitted, and the shell's temperature checked,
  // before anything is written.
  const TCalibration calibration = cli::CalibrationOf(options, profile, separator);
  const TVolumeCurve curve = CalibratedCurve(profile, calibration);
  const cli::TOutputs outputs = cli::OutputsOf(options);
  // The answer is worked out, or a table's limits checked, before any file
  // is written, so that a question the tank cannot answer leaves no file.
  const bool oneValue = (outputs & (cli::PrintedTotal | cli::PrintedValue)) != 0;
  double value = 0;
  if (oneValue)
    value = RequestedValue(curve, options, separator);
  else if (options.Question == cli::TQuestion::VolumeStep)
    (void)TVolumeStepTable(curve, options.RequestNumber);
  else if (options.Question == cli::TQuestion::Gauge)
    (void)TGaugeTable(curve, options.GaugeDivisions);
  std::optional<TTableUncertainty> uncertainty;
  if (calibration.Tolerances.Any())
    uncertainty.emplace(options.Tank, calibration);

  // Every file of the run is written, or none.
  save::TSaveTogether together;
  if (outputs & cli::Section)
    view::WriteCrossSectionPng(profile, options.SectionScale, options.SectionPath);
  if (outputs & (cli::Certificate | cli::Curve))
    cli::WriteReports(options, calibration, separator);
  if ((outputs & (cli::TareWorkbook | cli::VolumeWorkbook)) && !ExportWorkbook(curve, uncertainty, options, separator))
    return 1;
  together.Commit();

  if (oneValue && options.Question == cli::TQuestion::Total && uncertainty) {
    WriteTotalWithUncertainty(value, uncertainty->OfTotal(), separator);
  } else if (oneValue) {
    tables::WriteValue(stdout, value, separator);
  } else if (outputs & cli::PrintedFitReport) {
    cli::WriteFitReport(stdout, *calibration.WaterDraw, options.Format, separator);
  } else if (outputs & cli::PrintedTareTable) {
    tables::TTable table = tables::TareTable(curve, TLevelStep{TLengthUnit::Millimetre, options.LevelStepMm});
    if (uncertainty)
      table = tables::WithUncertainty(std::move(table), options.Tank, calibration);
    tables::WriteTable(stdout, table, {}, options.Format, separator);
  } else if (outputs & cli::PrintedVolumeTable) {
    tables::WriteTable(stdout, tables::VolumeStepTable(curve, options.RequestNumber), {}, options.Format, separator);
  } else if (outputs & cli::PrintedGaugeTable) {
    tables::WriteTable(stdout, tables::GaugeTable(curve, options.GaugeDivisions), {}, options.Format, separator);
  }
  return 0;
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
    return Fail(e.GetMessage() + ": its total volume is " + TotalText(*e.TotalMm3, separator), 1);
  } catch (const Exception& e) {
    return Fail(e.what(), 1);
  } catch (const std::bad_alloc&) {
    return Fail("not enough memory", 1);
  } catch (const std::exception& e) {
    return Fail(e.what(), 1);
  }
}
