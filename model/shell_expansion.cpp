#include "model/shell_expansion.h"

#include "model/errors.h"

#include <cmath>
#include <limits>

namespace torotare {

namespace {

constexpr double AbsoluteZeroC = -273.15;

void CheckTemperature(double temperatureC) {
  if (!std::isfinite(temperatureC))
    throw ECalibrationInput("A temperature is not a number");
  if (temperatureC < AbsoluteZeroC)
    throw ECalibrationInput("A temperature cannot be below absolute zero");
}

} // namespace

double ShellVolumeFactor(const TShellExpansion& shell, double temperatureC) {
  CheckTemperature(shell.ReferenceTemperatureC);
  CheckTemperature(temperatureC);
  if (!std::isfinite(shell.LinearExpansionPerK))
    throw ECalibrationInput("The shell's expansion coefficient is not a number");
  const long double factor =
      1 + 3 * static_cast<long double>(shell.LinearExpansionPerK) *
              (static_cast<long double>(temperatureC) - shell.ReferenceTemperatureC);
  if (!(factor > 0 && factor <= std::numeric_limits<double>::max()))
    throw ECalibrationInput("The shell's expansion coefficient is too large for its temperature");
  return static_cast<double>(factor);
}

} // namespace torotare
