#include "report/certificate_figures.h"

#include "model/errors.h"
#include "model/float_guard.h"
#include "model/nameplate.h"
#include "model/level_for_volume.h"
#include "model/volume.h"
#include "model/volume_curve.h"
#include "tables/model_tables.h"
#include "tables/uncertainty_column.h"

#include <algorithm>
#include <limits>

namespace torotare::report {

namespace {

// Characters as a reader counts them: a multi-byte separator is one.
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

std::vector<TCurvePoint> MakeCalibrationCurve(const TCavityProfile& profile, int segments) {
  return MakeCalibrationCurve(LevelCurve(profile), segments);
}

std::vector<TCurvePoint> MakeCalibrationCurve(const TVolumeCurve& curve, int segments) {
  const TCavityProfile& profile = curve.Profile;
  std::vector<TCurvePoint> points;
  points.reserve(static_cast<std::size_t>(segments) + 1);
  // One guard over the curve: a fault in any of its volumes is the curve's.
  const TFloatGuard guard;
  for (int i = 0; i <= segments; ++i) {
    // The last point is the height itself, not a sum that may fall short of it.
    const double level = i == segments ? profile.Height : profile.Height * i / segments;
    const double volume = Materialized(CurveVolumeMm3(curve, level));
    points.push_back({level, volume * 1e-6});
  }
  guard.Check();
  return points;
}

TLevelStep StepOf(const TCertificateInput& input) {
  return input.Step ? *input.Step : TLevelStep{TLengthUnit::Millimetre, input.LevelStepMm};
}

TTableFigures MeasureTable(tables::TTable table, const TUnits& units, const std::string& decimalSeparator) {
  TTableFigures figures{std::move(table), {}};
  const std::size_t columns = figures.Table.Columns.size();
  figures.MaxCellChars.assign(columns, 0);
  std::vector<double> values(columns);
  std::string text(tables::CellMaxChars + decimalSeparator.size(), '\0');
  for (const auto rows = figures.Table.Rows(); !rows->Done();) {
    rows->Next(values);
    for (std::size_t column = 0; column < columns; ++column) {
      const tables::TQuantity quantity = figures.Table.Columns[column].Quantity;
      const std::size_t bytes =
          tables::FormatCell(quantity, tables::Shown(quantity, values[column], units), decimalSeparator, text.data());
      figures.MaxCellChars[column] = std::max(figures.MaxCellChars[column], VisibleChars(text.data(), bytes));
    }
  }
  return figures;
}

TCertificateFigures MakeCertificateFigures(const TCertificateInput& input, const std::string& decimalSeparator) {
  TCertificateFigures figures;
  figures.Profile = ProfileOf(input.Tank);
  figures.Volumes = CalibratedCurve(figures.Profile, input.Calibration, input.Mounting);
  // The fill limit first: it refuses a cavity that holds nothing before the
  // table is walked.
  figures.FillLimit = FillLevelAtPercent(figures.Volumes, input.FillPercent);

  const TVolumeCurve& curve = figures.Volumes;
  tables::TTable tare = tables::TareTable(curve, StepOf(input));
  if (input.DensityKgPerL)
    tare = tables::WithMass(std::move(tare), *input.DensityKgPerL);
  if (input.Calibration.Tolerances.Any()) {
    tare = tables::WithUncertainty(std::move(tare), input.Tank, input.Calibration, input.Mounting);
    figures.TotalUncertainty = TTableUncertainty(input.Tank, input.Calibration, input.Mounting).OfTotal();
  }
  figures.Tables.push_back(MeasureTable(std::move(tare), input.Units, decimalSeparator));
  figures.LastRow = LastTareRow(curve, figures.Tables.front().Table.RowCount);
  figures.Curve = MakeCalibrationCurve(curve);
  if (!IsPlain(curve))
    figures.OffScale = OffScale(curve);

  // The nameplate states the tank at the reference temperature, whatever
  // temperature its table is made for, and whatever its mounting.
  TCalibration atReference = input.Calibration;
  atReference.TemperatureC.reset();
  figures.NameplateVolume = NameplateLitres(
      tables::Shown(tables::TQuantity::Volume, CurveTotalMm3(CalibratedCurve(figures.Profile, atReference)), input.Units));
  ShowInUnits(input, figures);
  return figures;
}

void ShowInUnits(const TCertificateInput& input, TCertificateFigures& figures) {
  const TVolumeCurve& curve = figures.Volumes;
  const double total = CurveTotalMm3(curve);
  const double percent = input.FillPercent;
  // The fill limit's volume as FillLevelAtPercent takes it.
  const double volume = percent == 100 ? total : static_cast<double>(total * static_cast<long double>(percent) / 100);
  figures.TotalShown = tables::Shown(tables::TQuantity::Volume, total, input.Units);
  figures.FillShown.Percent = percent;
  figures.FillShown.LevelMm = tables::Shown(tables::TQuantity::Level, CurveLevelForVolume(curve, volume), input.Units);
  figures.FillShown.Litres = tables::Shown(tables::TQuantity::Volume, volume, input.Units);
  if (input.DensityKgPerL)
    figures.FillMassKg = tables::Shown(tables::TQuantity::Mass, MassKg(volume, *input.DensityKgPerL), input.Units);
  if (input.Product && input.TemperatureC && percent > 0) {
    const std::optional<double> full = LiquidFullCelsius(*input.Product, *input.TemperatureC, percent / 100);
    figures.LiquidFullCelsius = full ? RoundToHundredth(*full) : std::numeric_limits<double>::quiet_NaN();
  }
}

} // namespace torotare::report
