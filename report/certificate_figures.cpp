#include "report/certificate_figures.h"

#include "model/errors.h"
#include "model/float_guard.h"
#include "model/nameplate.h"
#include "model/volume.h"

#include <algorithm>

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

TCertificateFigures MakeCertificateFigures(const TCertificateInput& input, const std::string& decimalSeparator) {
  TCertificateFigures figures;
  figures.Profile = ProfileOf(input.Tank);
  figures.Volumes = CalibratedCurve(figures.Profile, input.Calibration);
  // The fill limit first: it refuses a cavity that holds nothing before the
  // table is walked.
  figures.FillLimit = FillLevelAtPercent(figures.Volumes, input.FillPercent);

  const bool uncertain = input.Calibration.Tolerances.Any();
  std::optional<TTableUncertainty> uncertainty;
  if (uncertain) {
    uncertainty.emplace(input.Tank, input.Calibration);
    figures.TotalUncertainty = uncertainty->OfTotal();
  }
  TTareTable table(figures.Volumes, input.LevelStepMm);
  figures.RowCount = table.RowCount();
  std::string text(TareCellMaxChars + decimalSeparator.size(), '\0');
  const auto measure = [&](int column, std::size_t bytes) {
    auto& longest = figures.MaxCellChars[column];
    longest = std::max(longest, VisibleChars(text.data(), bytes));
  };
  while (!table.Done()) {
    TUncertainTareRow row{table.Next(), 0};
    if (uncertain)
      row.UncertaintyMillilitres = UncertaintyMillilitres(uncertainty->AtReading(row.Row.LevelMm).ExpandedLitres);
    for (int column = 0; column < (uncertain ? UncertainTareColumnCount : TareColumnCount); ++column)
      measure(column, FormatUncertainTareCell(row, column, decimalSeparator, text.data()));
    figures.LastRow = row.Row;
  }
  figures.Curve = MakeCalibrationCurve(figures.Volumes);

  // The nameplate states the tank at the reference temperature, whatever
  // temperature its table is made for.
  TCalibration atReference = input.Calibration;
  atReference.TemperatureC.reset();
  figures.NameplateLitres =
      NameplateLitres(LitresOf(MillilitresOf(CurveTotalMm3(CalibratedCurve(figures.Profile, atReference)))));
  return figures;
}

} // namespace torotare::report
