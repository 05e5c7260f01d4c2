#include "line/line_workbook.h"

#include "line/sheet_names.h"
#include "tables/export_sheet.h"
#include "model/number_text.h"
#include "workbook/sheet_checks.h"
#include "workbook/workbook_save.h"
#include "model/tare_table.h"

#include <array>
#include <span>
#include <variant>

namespace torotare::line {

namespace {

using workbook::TCell;

// Counts the models' tables as the save reads them, for a caller's progress.
class TReadCounter {
public:
  TReadCounter(const TLineProgress& progress, std::size_t total) : Progress(progress), Total(total) {}
  void Step() const {
    if (Progress)
      Progress(++Done, Total);
  }

private:
  const TLineProgress& Progress;
  std::size_t Total;
  mutable std::size_t Done = 0;
};

// A model's own sheet, counted as it is read.
class TCountedSheet final : public workbook::TSheetSource {
public:
  TCountedSheet(std::unique_ptr<const TSheetSource> sheet, const TReadCounter& counter)
      : Sheet(std::move(sheet)), Counter(counter) {}
  const std::string& Name() const override { return Sheet->Name(); }
  int RowCount() const override { return Sheet->RowCount(); }
  int ColCount() const override { return Sheet->ColCount(); }
  void ReadRows(const TRowReader& take) const override {
    Sheet->ReadRows(take);
    Counter.Step();
  }

private:
  std::unique_ptr<const TSheetSource> Sheet;
  const TReadCounter& Counter;
};

using workbook::TCellView;
using workbook::TSheetSource;

TCellView TextCell(std::string_view text) { return {TCell::TKind::Text, 0, text}; }
TCellView NumberCell(double number) { return {TCell::TKind::Number, number, {}}; }

class TSummarySheet final : public TSheetSource {
public:
  TSummarySheet(const std::vector<TModelSummary>& rows, double fillLimitPercent, const TNumberFormat& numbers)
      : Models(rows), Columns(SummaryColumnCountOf(rows)),
        Header(SummaryHeader(fillLimitPercent, numbers, Columns != SummaryColumnCount)) {}
  const std::string& Name() const override { return SheetName; }
  int RowCount() const override { return static_cast<int>(Models.size()) + 1; }
  int ColCount() const override { return Columns; }
  void ReadRows(const TRowReader& take) const override {
    std::array<TCellView, MountedSummaryColumnCount> cells;
    for (int column = 0; column < Columns; ++column)
      cells[static_cast<std::size_t>(column)] = TextCell(Header[static_cast<std::size_t>(column)]);
    const std::span<const TCellView> row(cells.data(), static_cast<std::size_t>(Columns));
    take(0, row);
    for (std::size_t model = 0; model < Models.size(); ++model) {
      for (int column = 0; column < Columns; ++column) {
        const TSummaryCell value = SummaryCell(Models[model], column);
        const auto* number = std::get_if<double>(&value);
        cells[static_cast<std::size_t>(column)] =
            number ? NumberCell(*number) : TextCell(std::get<std::string_view>(value));
      }
      take(static_cast<int>(model) + 1, row);
    }
  }

private:
  const std::string SheetName{SummarySheetName};
  const std::vector<TModelSummary>& Models;
  int Columns;
  std::vector<std::string> Header;
};

// Models [First, Last) of the line in one long sheet.
class TLongSheet final : public TSheetSource {
public:
  TLongSheet(std::string name, const std::vector<TModelSummary>& models, std::size_t first, std::size_t last,
             const TReadCounter& counter)
      : SheetName(std::move(name)), Models(models), First(first), Last(last), Counter(counter) {
    for (std::size_t model = first; model < last; ++model) Rows += models[model].RowCount;
  }
  const std::string& Name() const override { return SheetName; }
  int RowCount() const override { return static_cast<int>(Rows); }
  int ColCount() const override { return 4; }
  void ReadRows(const TRowReader& take) const override {
    std::array<TCellView, 4> cells = {TextCell("model"), TextCell("row"), TextCell("litres"), TextCell("level (mm)")};
    int row = 0;
    take(row++, cells);
    for (std::size_t model = First; model < Last; ++model) {
      const TModelSummary& summary = Models[model];
      TTareTable table(CurveOf(summary), summary.LevelStepMm);
      while (!table.Done()) {
        const TTareRow values = table.Next();
        // The litres and level exactly as the model's own export holds them.
        cells = {TextCell(summary.Name), NumberCell(static_cast<double>(values.Number)),
                 NumberCell(GeneralFormatNumber(values.Litres)), NumberCell(GeneralFormatNumber(values.LevelMm))};
        take(row++, cells);
      }
      Counter.Step();
    }
  }

private:
  std::string SheetName;
  const std::vector<TModelSummary>& Models;
  std::size_t First, Last;
  const TReadCounter& Counter;
  std::int64_t Rows = 1; // the header
};

class TLineWorkbook final : public workbook::TWorkbookSource {
public:
  TLineWorkbook(const std::vector<TModelSummary>& models, double fillLimitPercent, const TNumberFormat& numbers,
                TLineWorkbookLayout layout, const workbook::TSheetLimits& limits, const TReadCounter& counter)
      : Models(models), FillLimitPercent(fillLimitPercent), Numbers(numbers), Layout(layout),
        Counter(counter) {
    if (layout == TLineWorkbookLayout::SheetPerModel) {
      TSheetNames names;
      SheetNames.reserve(models.size());
      for (const TModelSummary& model : models) SheetNames.push_back(names.Take(model.Name));
      return;
    }
    // As many models to a sheet as its rows hold, below the header.
    const std::int64_t capacity = limits.MaxRows - 1;
    std::int64_t used = capacity;
    for (std::size_t model = 0; model < models.size(); ++model) {
      if (used + models[model].RowCount > capacity) {
        GroupStarts.push_back(model);
        used = 0;
      }
      used += models[model].RowCount;
    }
  }

  std::size_t SheetCount() const override {
    return 1 + (Layout == TLineWorkbookLayout::SheetPerModel ? Models.size() : GroupStarts.size());
  }

  std::unique_ptr<const TSheetSource> Sheet(std::size_t index) const override {
    if (index == 0) return std::make_unique<TSummarySheet>(Models, FillLimitPercent, Numbers);
    const std::size_t k = index - 1;
    if (Layout == TLineWorkbookLayout::SheetPerModel)
      return std::make_unique<TCountedSheet>(
          std::make_unique<tables::TTareExportSheet>(SheetNames[k], CurveOf(Models[k]), Models[k].LevelStepMm), Counter);
    const std::string name =
        k == 0 ? std::string(LongSheetName) : std::string(LongSheetName) + " (" + std::to_string(k + 1) + ")";
    const std::size_t last = k + 1 < GroupStarts.size() ? GroupStarts[k + 1] : Models.size();
    return std::make_unique<TLongSheet>(name, Models, GroupStarts[k], last, Counter);
  }

private:
  const std::vector<TModelSummary>& Models;
  double FillLimitPercent;
  const TNumberFormat& Numbers;
  TLineWorkbookLayout Layout;
  std::vector<std::string> SheetNames;    // of the models' sheets, one a model
  std::vector<std::size_t> GroupStarts;   // the first model of each long sheet
  const TReadCounter& Counter;
};

} // namespace

void WriteLineWorkbook(const std::string& path, std::string_view fileName, const std::vector<TModelSummary>& rows,
                       double fillLimitPercent, const TNumberFormat& numbers, TLineWorkbookLayout layout,
                       const TLineProgress& progress) {
  // The single export's rule: exactly ".xlsx" gets the newer format.
  const workbook::TFileFormat format = path.ends_with(".xlsx") ? workbook::TFileFormat::Xlsx : workbook::TFileFormat::Xls;
  const workbook::TSheetLimits& limits = workbook::LimitsOf(format);
  if (layout == TLineWorkbookLayout::SheetPerModel) workbook::CheckSheetCount(rows.size() + 1, limits);
  for (const TModelSummary& row : rows)
    if (row.RowCount + 1 > limits.MaxRows)
      throw EProductLineError(fileName, row.LineNumber, "height",
                              "the table's " + std::to_string(row.RowCount + 1) + " rows do not fit one sheet: " +
                                  limits.FormatName + " holds at most " + std::to_string(limits.MaxRows) +
                                  " rows." + limits.Advice);
  const TReadCounter counter(progress, rows.size() * static_cast<std::size_t>(workbook::SheetReadsOf(format)));
  workbook::SaveWorkbook(TLineWorkbook(rows, fillLimitPercent, numbers, layout, limits, counter), path, format);
}

} // namespace torotare::line
