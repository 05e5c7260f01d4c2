#include "model/nameplate.h"

#include "model/level_for_volume.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace torotare {

double NameplateLitres(double litres) {
  if (!std::isfinite(litres) || litres < 0)
    throw EVolumeOutOfRange("A capacity must be a volume of 0 or more");
  if (litres == 0)
    return 0;
  // "d.dddddddddddddde±x": the figures as the table shows them.
  char shown[32];
  const auto written = std::to_chars(shown, shown + sizeof shown, litres, std::chars_format::scientific, 14);
  const std::string exponent(std::find(shown, written.ptr, 'e'), written.ptr);
  const std::string cut = std::string{shown[0], '.', shown[2], shown[3]} + exponent;
  double value = 0;
  std::from_chars(cut.data(), cut.data() + cut.size(), value);
  return value;
}

} // namespace torotare
