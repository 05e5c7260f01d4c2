#include "report/certificate_figures.h"

#include "model/errors.h"
#include "model/float_guard.h"
#include "model/volume.h"
#include "model/volume_curve.h"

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
  figures.Mounted = MountedCurve(figures.Profile, input.Mounting);
  // The fill limit first: it refuses a cavity that holds nothing before the
  // table is walked.
  figures.FillLimit = FillLevelAtPercent(figures.Mounted, input.FillPercent);

  TTareTable table(figures.Mounted, input.LevelStepMm);
  figures.RowCount = table.RowCount();
  std::string text(TareCellMaxChars + decimalSeparator.size(), '\0');
  while (!table.Done()) {
    figures.LastRow = table.Next();
    for (int column = 0; column < TareColumnCount; ++column) {
      const std::size_t bytes = FormatTareCell(figures.LastRow, column, decimalSeparator, text.data());
      auto& longest = figures.MaxCellChars[column];
      longest = std::max(longest, VisibleChars(text.data(), bytes));
    }
  }
  figures.Curve = MakeCalibrationCurve(figures.Mounted);
  // On a level tank the table's last row is the total, as the window shows it.
  figures.TotalLitres = IsPlain(figures.Mounted) ? figures.LastRow.Litres
                                                 : LitresOf(MillilitresOf(CurveTotalMm3(figures.Mounted)));
  if (!IsPlain(figures.Mounted))
    figures.OffScale = OffScale(figures.Mounted);
  return figures;
}

} // namespace torotare::report
