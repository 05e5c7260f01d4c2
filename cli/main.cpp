// torotare-table: the tare table of a toroidal tank on the command line.

#include "line/line_summary.h"
#include "line/line_workbook.h"
#include "cli/calibration.h"
#include "cli/mounting.h"
#include "cli/options.h"
#include "line/product_line.h"
#include "cli/report_output.h"
#include "cli/points_output.h"
#include "cli/table_output.h"
#include "tables/mounting_tables.h"
#include "tables/point_formats.h"
#include "tables/table_sheet.h"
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
#include "model/setting_errors.h"
#include "model/tank.h"
#include "model/volume_tables.h"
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

// The export's own failures, on one line: a message box would show them.
bool ExportWorkbook(const TVolumeCurve& curve, const cli::TOptions& options, const std::string& separator) {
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
  const xls::TTareGridCells grid = xls::TTareGridCells::ForRows(TTareTable(curve, options.LevelStepMm), separator);
  return xls::ExportGridToExcel(grid, "Tare table", options.WorkbookPath, showError);
}

// Every line is read and computed before the first byte goes out, so a bad
// line leaves stdout empty and writes no file. The summary goes into the
// workbook with --output, and to stdout otherwise, beside any certificates.
int RunBatch(const cli::TOptions& options, const std::string& separator) {
  const std::string name = line::CsvFileName(options.BatchPath);
  std::ifstream file = line::OpenProductLineFile(options.BatchPath);
  line::TProductLineReader reader(file, name, separator);
  const std::vector<line::TModelSummary> rows =
      line::SummarizeProductLine(reader, options.FillLimitPercent, cli::MountingOf(options));

  // The workbook and the certificates are written both or neither.
  save::TSaveTogether together;
  if (!options.WorkbookPath.empty())
    line::WriteLineWorkbook(options.WorkbookPath, name, rows, options.FillLimitPercent, separator,
                            options.WorkbookLayout);
  if (!options.PdfPath.empty())
    cli::WriteLineCertificates(options.PdfPath, rows, options.FillLimitPercent, cli::TolerancesOf(options), separator,
                               cli::MountingOf(options));
  together.Commit();
  if (options.WorkbookPath.empty())
    line::WriteSummary(stdout, rows, options.FillLimitPercent, options.Format, separator);
  return 0;
}

// A table in other units, with a column of mass or of its uncertainty, goes
// into a sheet with a header naming each column and its unit; the default
// table is the window's export, cell for cell.
void ExportTable(const tables::TTable& table, const cli::TOptions& options) {
  tables::SaveTableWorkbook(options.WorkbookPath, "Tare table", table, options.Units);
}

bool IsPlainTable(const cli::TOptions& options, const TCalibration& calibration) {
  return options.Units == TUnits{} && !options.DensityKgPerL && !calibration.Tolerances.Any();
}

int Run(const cli::TOptions& options, const std::string& separator) {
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
    return RunBatch(options, separator);

  const TCavityProfile profile = ProfileOf(options.Tank);
  // The water draw is read and fitted, and the shell's temperature checked,
  // before anything is written.
  const TCalibration calibration = cli::CalibrationOf(options, profile, separator);
  const cli::TOutputs outputs = cli::OutputsOf(options);
  // The tank as calibrated and mounted: every table and lookup reads it
  // through this one curve.
  const TVolumeCurve curve = cli::CurveOf(options, profile, calibration);
  // The answer is worked out, or a table's limits checked, before any file
  // is written, so that a question the tank cannot answer leaves no file.
  const bool oneValue = (outputs & (cli::PrintedTotal | cli::PrintedValue)) != 0;
  cli::TAnswer answer{};
  std::optional<tables::TTable> table;
  std::string points;
  std::optional<TStopValveTable> stopValve;
  std::optional<TFittedFloatGauge> floatGauge;
  if (oneValue)
    answer = cli::AnswerOf(options, curve, separator);
  else if (options.Question == cli::TQuestion::Points)
    points = cli::PointsText(options, profile, separator);
  else if (options.Question == cli::TQuestion::StopValve)
    stopValve = cli::StopValveTableOf(options, profile);
  else if (options.Question == cli::TQuestion::FloatGauge)
    floatGauge = cli::FloatGaugeOf(options, profile);
  // --total may export its table as well.
  if (!stopValve && !floatGauge && options.Question != cli::TQuestion::Points &&
      (outputs & (cli::PrintedTareTable | cli::PrintedVolumeTable | cli::PrintedGaugeTable | cli::TareWorkbook |
                  cli::VolumeWorkbook)))
    table = cli::TableOf(options, curve);
  // With tolerances the tare table carries each row's uncertainty, and the
  // total its own, of the tank as mounted.
  std::optional<TTableUncertainty> uncertainty;
  if (calibration.Tolerances.Any()) {
    uncertainty.emplace(options.Tank, calibration, cli::MountingOf(options));
    if (table && (options.Question == cli::TQuestion::TareTable || options.Question == cli::TQuestion::Total))
      table = tables::WithUncertainty(std::move(*table), options.Tank, calibration, cli::MountingOf(options));
  }
  if (stopValve)
    table = tables::StopValveTable(*stopValve);
  if (floatGauge)
    table = tables::FloatTable(*floatGauge);

  // Every file of the run is written, or none.
  save::TSaveTogether together;
  if (outputs & cli::Section)
    view::WriteCrossSectionPng(profile, options.SectionScale, options.SectionPath);
  if (outputs & (cli::Certificate | cli::Curve | cli::Dial))
    cli::WriteReports(options, calibration, separator, stopValve, floatGauge);
  if (outputs & (cli::TareWorkbook | cli::VolumeWorkbook)) {
    if (!IsPlainTable(options, calibration))
      ExportTable(*table, options);
    else if (!ExportWorkbook(curve, options, separator))
      return 1;
  }
  if (outputs & cli::StopValveWorkbook)
    tables::SaveTableWorkbook(options.WorkbookPath, "Real fill limit", *table, options.Units);
  together.Commit();

  if (oneValue && uncertainty && options.Question == cli::TQuestion::Total)
    cli::PrintTotalWithUncertainty(stdout, options, answer, uncertainty->OfTotal(), curve, separator);
  else if (oneValue)
    cli::PrintAnswer(stdout, options, answer, curve, separator);
  else if (outputs & cli::PrintedFitReport)
    cli::PrintFitReport(stdout, options, *calibration.WaterDraw, separator);
  else if (options.Question == cli::TQuestion::Points)
    tables::WriteText(stdout, points);
  else if (outputs & (cli::PrintedTareTable | cli::PrintedVolumeTable | cli::PrintedGaugeTable |
                      cli::PrintedStopValveTable | cli::PrintedFloatTable))
    cli::PrintTable(stdout, options, *table, curve, separator,
                    cli::MountingTablesJson(stopValve, floatGauge, options.Units));

  // Beside the answer, on standard error, where no table can take it in;
  // JSON holds the same in fields of its own.
  if (options.Format != tables::TOutputFormat::Json) {
    // A tilt's note only: the shell's temperature moves no reading.
    if (curve.Mounting && curve.Mounting->TiltDeg != 0 && !stopValve && !floatGauge)
      Note(cli::OffScaleNote(curve, options.Units, separator));
    if (stopValve)
      Note(cli::StopValveNote(*stopValve, options.Units, separator));
    if (floatGauge)
      Note(cli::DialNote(floatGauge->Gauge, separator));
  }
  return 0;
}

// What the tank holds, as the total field shows it, for a refusal that it explains.
std::string TotalText(double totalMm3, const TUnits& units, const std::string& separator) {
  const std::string shown = FloatToStr(tables::Shown(tables::TQuantity::Volume, totalMm3, units), separator);
  return shown + (units.Volume == TVolumeUnit::Litre ? " litres" : " " + std::string(UnitSymbol(units.Volume)));
}

} // namespace

int main(int argc, char** argv) {
  // Ctrl-C or a termination request during a save leaves no file of ours behind.
  save::RemoveUnfinishedSavesOnTermination();
  std::string separator = ".";
  TUnits units;
  try {
    separator = platform::UserDecimalSeparator();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const cli::TOptions options = cli::ParseOptions(args, separator);
    units = options.Units;
    return Run(options, separator);
  } catch (const cli::EUsageError& e) {
    return Fail(e.what(), 2);
  } catch (const ESettingOutOfRange& e) {
    return Fail(SettingRangeMessage(e, separator, units.Length), 1);
  } catch (const tables::EDeviceLimit& e) {
    return Fail(e.what(), 2); // a device's limit, as an option's range
  } catch (const EVolumeOutOfRange& e) {
    if (!e.TotalMm3)
      return Fail(e.what(), 1);
    return Fail(e.GetMessage() + ": its total volume is " + TotalText(*e.TotalMm3, units, separator), 1);
  } catch (const Exception& e) {
    return Fail(e.what(), 1);
  } catch (const std::bad_alloc&) {
    return Fail("not enough memory", 1);
  } catch (const std::exception& e) {
    return Fail(e.what(), 1);
  }
}
