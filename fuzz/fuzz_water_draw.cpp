// A water-draw file: any bytes either read as points whose every cell was
// checked, or raise one EWaterDrawFileError naming the file; the points read
// either fit the default tank, with finite figures, or raise the same.

#include "line/water_draw_file.h"
#include "fuzz/fuzz_support.h"
#include "model/tank.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace torotare;

void CheckFile(const line::TWaterDrawFile& file) {
  fuzz::Require(!file.Points.empty() || file.LineNumbers.empty(), "line numbers without points");
  fuzz::Require(file.Points.size() == file.LineNumbers.size(), "a point without its line");
  fuzz::Require(file.Points.size() <= line::MaxWaterDrawPoints, "more points than a water draw may have");
  for (std::size_t i = 0; i < file.Points.size(); ++i) {
    fuzz::Require(std::isfinite(file.Points[i].LevelMm) && std::isfinite(file.Points[i].Litres),
                  "a point that is not a finite number was accepted");
    fuzz::Require(file.LineNumbers[i] >= 2 && (i == 0 || file.LineNumbers[i] > file.LineNumbers[i - 1]),
                  "a point's line is not after the header and the point before it");
  }
}

} // namespace

// The first byte picks the decimal separator; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  auto [separator, in] = fuzz::FuzzFile(data, size);
  static const TCavityProfile profile = ProfileOf(DefaultTank());
  try {
    const line::TWaterDrawFile file = line::ReadWaterDrawFile(in, "fuzz.csv", separator);
    CheckFile(file);
    const TWaterDrawFit fit = line::FitWaterDrawFile(profile, file);
    fuzz::Require(std::isfinite(fit.VolumeFactor) && fit.VolumeFactor > 0 && std::isfinite(fit.ZeroOffsetMm),
                  "a fit of figures that are not finite");
    fuzz::Require(fit.UsedPoints >= 1 && fit.Points.size() == file.Points.size(), "a fit without its points");
    for (const TWaterDrawResidual& point : fit.Points)
      fuzz::Require(std::isfinite(point.FittedLitres), "a fitted volume that is not finite");
  } catch (const line::EWaterDrawFileError& e) {
    const std::string message = e.what();
    fuzz::Require(message.starts_with("fuzz.csv"), "a refusal that does not name the file", message);
    fuzz::Require(message.find('\n') == std::string::npos, "a refusal of more than one line", message);
  }
  return 0;
}
