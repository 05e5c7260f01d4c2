#include "report/certificate_figures.h"

#include "model/errors.h"
#include "model/float_guard.h"
#include "model/nameplate.h"
#include "model/level_for_volume.h"
#include "model/volume.h"
#include "model/volume_curve.h"
#include "run/run_tables.h"

#include <algorithm>
#include <limits>

namespace torotare::report {

namespace {

// Characters as a reader counts them: a character of many bytes is one.
std::size_t VisibleChars(const char* text, std::size_t bytes) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < bytes; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      ++count;
  return count;
}

// The tare table's last row, which always stands at the cavity's height: its
// litres are the total.
TTareRow LastTareRow(const TVolumeCurve& curve, std::int64_t rowCount) {
  TTareRow last;
  last.Number = rowCount;
  last.LevelMm = curve.Profile.Height;
  last.Millilitres = MillilitresOf(GuardedValue<double>([&] { return CurveVolumeMm3(curve, last.LevelMm); }));
  last.Litres = LitresOf(last.Millilitres);
  return last;
}

} // namespace

TTableFigures MeasureTable(tables::TTable table, const TNumberFormat& numbers) {
  const TUnits& units = numbers.Units;
  TTableFigures figures{std::move(table), {}};
  const std::size_t columns = figures.Table.Columns.size();
  figures.MaxCellChars.assign(columns, 0);
  std::vector<double> values(columns);
  std::string text(numbers.Room(tables::CellMaxChars), '\0');
  for (const auto rows = figures.Table.Rows(); !rows->Done();) {
    rows->Next(values);
    for (std::size_t column = 0; column < columns; ++column) {
      const tables::TQuantity quantity = figures.Table.Columns[column].Quantity;
      const std::size_t bytes =
          tables::FormatCell(quantity, tables::Shown(quantity, values[column], units), numbers, text.data());
      figures.MaxCellChars[column] = std::max(figures.MaxCellChars[column], VisibleChars(text.data(), bytes));
    }
  }
  return figures;
}

TCertificateFigures MakeCurveFigures(const run::TAssembly& input) {
  const run::TRun& run = input.Run();
  const TVolumeCurve& curve = input.Curve();
  // The fill limit first: it refuses a cavity that holds nothing.
  TCertificateFigures figures{
      .Profile = input.Profile(), .Volumes = curve, .FillLimit = input.FillLimit(), .Curve = input.CurvePoints()};
  if (!IsPlain(curve))
    figures.OffScale = input.OffScale();
  const double total = CurveTotalMm3(curve);
  const double percent = run.FillLimitPercent;
  // The fill limit's volume as FillLevelAtPercent takes it.
  const double volume = percent == 100 ? total : static_cast<double>(total * static_cast<long double>(percent) / 100);
  const TUnits& units = input.Units();
  figures.TotalShown = tables::Shown(tables::TQuantity::Volume, total, units);
  figures.FillShown.Percent = percent;
  figures.FillShown.LevelMm = tables::Shown(tables::TQuantity::Level, CurveLevelForVolume(curve, volume), units);
  figures.FillShown.Litres = tables::Shown(tables::TQuantity::Volume, volume, units);
  if (run.DensityKgPerL)
    figures.FillMassKg = tables::Shown(tables::TQuantity::Mass, MassKg(volume, *run.DensityKgPerL), units);
  if (run.Product && run.TemperatureC && percent > 0) {
    const std::optional<double> full = LiquidFullCelsius(*run.Product, *run.TemperatureC, percent / 100);
    figures.LiquidFullCelsius = full ? RoundToHundredth(*full) : std::numeric_limits<double>::quiet_NaN();
  }
  return figures;
}

TCertificateFigures MakeCertificateFigures(const run::TAssembly& input) {
  TCertificateFigures figures = MakeCurveFigures(input);
  figures.Tables.push_back(MeasureTable(run::EntryOf(run::TTableKind::Tare).Make(input), input.Numbers()));
  if (const TTableUncertainty* uncertainty = input.Uncertainty())
    figures.TotalUncertainty = uncertainty->OfTotal();
  figures.LastRow = LastTareRow(figures.Volumes, figures.Tables.front().Table.RowCount);
  figures.NameplateVolume =
      NameplateLitres(tables::Shown(tables::TQuantity::Volume, input.NameplateTotalMm3(), input.Units()));
  return figures;
}

} // namespace torotare::report
