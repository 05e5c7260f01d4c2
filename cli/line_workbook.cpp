#include "cli/line_workbook.h"

#include "cli/sheet_names.h"
#include "export/grid_sheet.h"
#include "export/sheet_checks.h"
#include "export/tare_grid.h"
#include "export/workbook_save.h"

#include <sys/resource.h>

#include <variant>

namespace torotare::cli {

namespace {

using xls::TCell;
using xls::TSheet;

TSheet SummarySheet(const std::vector<TModelSummary>& rows, double fillLimitPercent,
                    const std::string& decimalSeparator) {
  TSheet sheet;
  sheet.Name = std::string(SummarySheetName);
  sheet.RowCount = static_cast<int>(rows.size()) + 1;
  sheet.ColCount = SummaryColumnCount;
  sheet.Cells.reserve(static_cast<std::size_t>(sheet.RowCount) * SummaryColumnCount);
  for (const std::string& title : SummaryHeader(fillLimitPercent, decimalSeparator)) {
    TCell cell;
    cell.Kind = TCell::TKind::Text;
    cell.Text = title;
    sheet.Cells.push_back(std::move(cell));
  }
  for (const TModelSummary& row : rows)
    for (int column = 0; column < SummaryColumnCount; ++column) {
      TCell cell;
      const TSummaryCell value = SummaryCell(row, column);
      if (const auto* number = std::get_if<double>(&value)) {
        cell.Kind = TCell::TKind::Number;
        cell.Number = *number;
      } else {
        cell.Kind = TCell::TKind::Text;
        cell.Text = std::string(std::get<std::string_view>(value));
      }
      sheet.Cells.push_back(std::move(cell));
    }
  return sheet;
}

// libxlsxwriter keeps one temporary file open per sheet until the workbook
// is closed, so a line of a thousand models needs a thousand descriptors:
// more than the usual soft limit of 1,024, well within the hard one.
void AllowOneFilePerSheet(std::size_t sheets) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return;
  const rlim_t wanted = static_cast<rlim_t>(sheets) + 64;
  if (limit.rlim_cur >= wanted)
    return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || limit.rlim_max > wanted ? wanted : limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

void WriteLineWorkbook(const std::string& path, std::string_view fileName, const std::vector<TModelSummary>& rows,
                       double fillLimitPercent, const std::string& decimalSeparator) {
  // The single export's rule: exactly ".xlsx" gets the newer format.
  const xls::TFileFormat format =
      path.ends_with(".xlsx") ? xls::TFileFormat::Xlsx : xls::TFileFormat::Xls;
  const xls::TSheetLimits& limits = xls::LimitsOf(format);
  xls::CheckSheetCount(rows.size() + 1, limits);
  for (const TModelSummary& row : rows)
    if (row.RowCount + 1 > limits.MaxRows)
      throw EProductLineError(fileName, row.LineNumber, "height",
                              "the table's " + std::to_string(row.RowCount + 1) + " rows do not fit one sheet: " +
                                  limits.FormatName + " holds at most " + std::to_string(limits.MaxRows) +
                                  " rows." + limits.Advice);

  std::vector<TSheet> sheets;
  sheets.reserve(rows.size() + 1);
  sheets.push_back(SummarySheet(rows, fillLimitPercent, decimalSeparator));
  TSheetNames names;
  for (const TModelSummary& row : rows) {
    // The same grid and the same text-to-number rule as the model's own export.
    const xls::TTareGridCells grid = xls::TTareGridCells::ForTable(row.Profile, row.LevelStepMm, decimalSeparator);
    sheets.push_back(xls::SheetFromGrid(grid, names.Take(row.Name)));
  }
  if (format == xls::TFileFormat::Xlsx)
    AllowOneFilePerSheet(sheets.size());
  xls::SaveWorkbook(sheets, path, format);
}

} // namespace torotare::cli
