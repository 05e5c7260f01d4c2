#include "run/table_files.h"

#include "export/Unit_xls.h"
#include "export/tare_grid.h"
#include "model/errors.h"
#include "model/tare_table.h"
#include "model/volume_tables.h"
#include "run/run_json.h"
#include "save/save_file.h"
#include "tables/table_json.h"
#include "tables/table_sheet.h"
#include "tables/table_writer.h"

#include <cctype>

namespace torotare::run {

namespace {

std::string LowerExtension(const std::string& path) {
  const auto dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.')
    return {};
  std::string extension = path.substr(dot + 1);
  for (char& c : extension)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// The export's own failures, on one line, raised: the window's export shows
// them in a box of their own, a run's file reports them as its failure.
void ExportGrid(const xls::TTareGridCells& grid, const std::string& sheetName, const std::string& path) {
  std::string failure;
  const auto keep = [&](const std::string& message) {
    for (char c : message)
      failure += c == '\n' ? std::string(": ") : std::string(1, c);
  };
  if (!xls::ExportGridToExcel(grid, sheetName, path, keep))
    throw Exception(failure);
}

} // namespace

void WriteRunTable(std::FILE* out, TTableKind kind, const tables::TTable& table, const TAssembly& pieces,
                   tables::TOutputFormat format) {
  if (format == tables::TOutputFormat::Json && EntryOf(kind).OwnJson)
    tables::WriteText(out, EntryOf(kind).OwnJson(pieces));
  else if (format == tables::TOutputFormat::Json)
    tables::WriteTableJson(out, JsonHeadOf(kind, pieces), table, pieces.Units());
  else
    tables::WriteTable(out, table, pieces.Numbers(), format);
}

std::string RunTableText(const tables::TTable& table, const TAssembly& pieces, tables::TOutputFormat format) {
  return tables::TableText(table, pieces.Numbers(), format);
}

void SaveRunTableWorkbook(const std::string& path, TTableKind kind, const tables::TTable& table,
                          const TAssembly& pieces) {
  const TRun& run = pieces.Run();
  const std::string sheetName(EntryOf(kind).SheetName);
  if (run.PlainTable() && kind == TTableKind::Tare) {
    ExportGrid(xls::TTareGridCells::ForRows(TTareTable(pieces.Curve(), run.Step), pieces.Numbers()), sheetName, path);
    return;
  }
  // Its rows are tare-table rows by volume: the same grid, the same sheet.
  if (run.PlainTable() && kind == TTableKind::ByVolume) {
    ExportGrid(xls::TTareGridCells::ForRows(TVolumeStepTable(pieces.Curve(), run.VolumeStepLitres), pieces.Numbers()),
               sheetName, path);
    return;
  }
  tables::SaveTableWorkbook(path, sheetName, table, pieces.Units());
}

void SaveRunTable(const std::string& path, TTableKind kind, const tables::TTable& table, const TAssembly& pieces) {
  const std::string extension = LowerExtension(path);
  if (extension == "xlsx" || extension == "xls") {
    SaveRunTableWorkbook(path, kind, table, pieces);
    return;
  }
  if (extension != "csv" && extension != "json")
    throw Exception("A table is saved as .csv, .xlsx, .xls or .json, not \"" + path + "\"");
  // What cannot be written fails inside the save, which then leaves the old file.
  save::SaveThroughStream(path, [&](std::FILE* file) {
    WriteRunTable(file, kind, table, pieces,
                  extension == "json" ? tables::TOutputFormat::Json : tables::TOutputFormat::Csv);
  });
}

} // namespace torotare::run
