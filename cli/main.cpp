// torotare-table: the tare table of a toroidal tank on the command line.

#include "cli/answers.h"
#include "cli/fit_report.h"
#include "cli/notes.h"
#include "cli/options.h"
#include "cli/report_output.h"
#include "export/spreadsheet_server.h"
#include "line/line_summary.h"
#include "line/line_workbook.h"
#include "line/product_line.h"
#include "model/errors.h"
#include "model/level_for_volume.h"
#include "model/number_text.h"
#include "model/setting_errors.h"
#include "platform/user_locale.h"
#include "run/assembly.h"
#include "run/run_tables.h"
#include "run/table_files.h"
#include "save/save_file.h"
#include "tables/columns.h"
#include "tables/point_formats.h"
#include "tables/table_writer.h"
#include "tables/text_output.h"
#include "view/picture_file.h"

#include <cstdio>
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

// What a run says beside its answer, where it cannot mix with a table.
void Note(const std::string& message) { std::fprintf(stderr, "%s: %s\n", ProgramName, message.c_str()); }

// Every line is read and computed before the first byte goes out, so a bad
// line leaves stdout empty and writes no file. The summary goes into the
// workbook with --output, and to stdout otherwise, beside any certificates.
int RunBatch(const cli::TOptions& options) {
  const TNumberFormat& numbers = options.Numbers;
  const std::string name = line::CsvFileName(options.BatchPath);
  std::ifstream file = line::OpenProductLineFile(options.BatchPath);
  line::TProductLineReader reader(file, name, numbers);
  const std::vector<line::TModelSummary> rows =
      line::SummarizeProductLine(reader, options.FillLimitPercent, options.Mounting());

  // The workbook and the certificates are written both or neither.
  save::TSaveTogether together;
  if (!options.WorkbookPath.empty())
    line::WriteLineWorkbook(options.WorkbookPath, name, rows, options.FillLimitPercent, numbers,
                            options.WorkbookLayout);
  if (!options.PdfPath.empty())
    cli::WriteLineCertificates(options.PdfPath, rows, options);
  together.Commit();
  if (options.WorkbookPath.empty())
    line::WriteSummary(stdout, rows, options.FillLimitPercent, options.OutputFormat, numbers);
  return 0;
}

int Run(const cli::TOptions& options) {
  // Written as every answer is, so that a full disk or a closed output fails.
  if (options.Help) {
    tables::WriteText(stdout, cli::UsageText());
    return 0;
  }
  if (options.Version) {
    tables::WriteText(stdout, std::string(ProgramName) + " " + TOROTARE_VERSION + "\n");
    return 0;
  }
  if (options.Question == cli::TQuestion::ProductLine)
    return RunBatch(options);

  // The run's pieces, each built once for everything below.
  const run::TAssembly pieces(options);
  // The water draw is read and fitted, and the shell's temperature checked,
  // before anything is written.
  (void)pieces.Calibration();
  const cli::TOutputs outputs = cli::OutputsOf(options);
  // The tank as calibrated and mounted: every table and lookup reads it
  // through this one curve.
  (void)pieces.Curve();
  // The answer is worked out, or a table's limits checked, before any file
  // is written, so that a question the tank cannot answer leaves no file.
  const bool oneValue = (outputs & (cli::PrintedTotal | cli::PrintedValue)) != 0;
  cli::TAnswer answer{};
  if (oneValue)
    answer = cli::AnswerOf(options, pieces);
  std::string points;
  if (options.Question == cli::TQuestion::Points)
    points = tables::PointsText(pieces.Points(), options.PointsFormat, options.Numbers, options.Tank);
  // The table the run prints or saves (--total may export its table as well).
  const std::optional<run::TTableKind> kind = run::TableOf(options.Question);
  std::optional<tables::TTable> table;
  if (kind && options.Question != cli::TQuestion::Points &&
      (outputs & (cli::PrintedTareTable | cli::PrintedVolumeTable | cli::PrintedGaugeTable | cli::TareWorkbook |
                  cli::VolumeWorkbook | cli::StopValveOutputs | cli::FloatOutputs)))
    table = run::EntryOf(*kind).Make(pieces);
  // With tolerances the certificate's table and the total carry their
  // uncertainty, of the tank as mounted.
  (void)pieces.Uncertainty();

  // Every file of the run is written, or none.
  save::TSaveTogether together;
  if (outputs & cli::Section)
    view::WriteCrossSectionPng(pieces.Profile(), options.SectionScale, options.SectionPath);
  if (outputs & (cli::Certificate | cli::Curve | cli::Dial))
    cli::WriteReports(options, pieces);
  if (outputs & (cli::TareWorkbook | cli::VolumeWorkbook | cli::StopValveWorkbook))
    run::SaveRunTableWorkbook(options.WorkbookPath, *kind, *table, pieces);
  together.Commit();

  if (oneValue)
    cli::PrintAnswer(stdout, options, answer, pieces);
  else if (outputs & cli::PrintedFitReport)
    cli::PrintFitReport(stdout, options, *pieces.Calibration().WaterDraw);
  else if (options.Question == cli::TQuestion::Points)
    tables::WriteText(stdout, points);
  else if (outputs & (cli::PrintedTareTable | cli::PrintedVolumeTable | cli::PrintedGaugeTable |
                      cli::PrintedStopValveTable | cli::PrintedFloatTable))
    run::WriteRunTable(stdout, *kind, *table, pieces, options.OutputFormat);

  // Beside the answer, on standard error, where no table can take it in;
  // JSON holds the same in fields of its own.
  if (options.OutputFormat != tables::TOutputFormat::Json) {
    const TVolumeCurve& curve = pieces.Curve();
    const bool tableOfItsOwn = options.Asked.StopValveTable || options.Asked.FloatTable;
    // A tilt's note only: the shell's temperature moves no reading.
    if (curve.Mounting && curve.Mounting->TiltDeg != 0 && !tableOfItsOwn)
      Note(cli::OffScaleNote(curve, pieces.OffScale(), options.Numbers));
    if (options.Asked.StopValveTable)
      Note(cli::StopValveNote(pieces.StopValve(), options.Numbers));
    if (options.Asked.FloatTable)
      Note(cli::DialNote(pieces.Float().Gauge, options.Numbers));
  }
  return 0;
}

// What the tank holds, as the total field shows it, for a refusal that it explains.
std::string TotalText(double totalMm3, const TNumberFormat& numbers) {
  const TUnits& units = numbers.Units;
  const std::string shown = numbers.Text(tables::Shown(tables::TQuantity::Volume, totalMm3, units));
  return shown + (units.Volume == TVolumeUnit::Litre ? " litres" : " " + std::string(UnitSymbol(units.Volume)));
}

} // namespace

int main(int argc, char** argv) {
  // Ctrl-C or a termination request during a save leaves no file of ours behind.
  save::RemoveUnfinishedSavesOnTermination();
  // The user's notation, read once; the run's units too once the options are read.
  TNumberFormat numbers;
  try {
    numbers = TNumberFormat(platform::UserDecimalSeparator());
    // A tare table in mm and litres is saved as the window exports it.
    xls::RegisterSpreadsheetServer(numbers);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const cli::TOptions options = cli::ParseOptions(args, numbers);
    numbers = options.Numbers;
    return Run(options);
  } catch (const cli::EUsageError& e) {
    return Fail(e.what(), 2);
  } catch (const ESettingOutOfRange& e) {
    return Fail(SettingRangeMessage(e, numbers), 1);
  } catch (const tables::EDeviceLimit& e) {
    return Fail(e.what(), 2); // a device's limit, as an option's range
  } catch (const EVolumeOutOfRange& e) {
    if (!e.TotalMm3)
      return Fail(e.what(), 1);
    return Fail(e.GetMessage() + ": its total volume is " + TotalText(*e.TotalMm3, numbers), 1);
  } catch (const Exception& e) {
    return Fail(e.what(), 1);
  } catch (const std::bad_alloc&) {
    return Fail("not enough memory", 1);
  } catch (const std::exception& e) {
    return Fail(e.what(), 1);
  }
}
