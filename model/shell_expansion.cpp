#include "model/shell_expansion.h"

#include "model/number_text.h"

#include <cmath>

namespace torotare {

namespace {

std::string QuantityName(TTemperatureQuantity quantity) {
  switch (quantity) {
  case TTemperatureQuantity::Shell: return "The tank's temperature";
  case TTemperatureQuantity::Reference: return "The reference temperature";
  case TTemperatureQuantity::Draw: return "The water draw's temperature";
  case TTemperatureQuantity::Air: return "The air's temperature";
  }
  return "A temperature";
}

std::string TemperatureMessage(TTemperatureQuantity quantity, double value, double minimumC, double maximumC) {
  const std::string range = FloatToStr(minimumC, ".") + " to " + FloatToStr(maximumC, ".") + " °C";
  if (!std::isfinite(value))
    return QuantityName(quantity) + " is not a number: it must be from " + range;
  return QuantityName(quantity) + " " + FloatToStr(value, ".") + " °C is out of range: " + range;
}

} // namespace

ETemperatureOutOfRange::ETemperatureOutOfRange(TTemperatureQuantity quantity, double value, double minimumC,
                                               double maximumC)
    : ECalibrationInput(TemperatureMessage(quantity, value, minimumC, maximumC)), Quantity(quantity), Value(value),
      MinimumC(minimumC), MaximumC(maximumC) {}

void CheckTemperature(TTemperatureQuantity quantity, double temperatureC, double minimumC, double maximumC) {
  if (!(temperatureC >= minimumC && temperatureC <= maximumC))
    throw ETemperatureOutOfRange(quantity, temperatureC, minimumC, maximumC);
}

double ShellVolumeFactor(const TShellExpansion& shell, double temperatureC) {
  CheckTemperature(TTemperatureQuantity::Reference, shell.ReferenceTemperatureC);
  CheckTemperature(TTemperatureQuantity::Shell, temperatureC);
  if (!std::isfinite(shell.LinearExpansionPerK))
    throw ECalibrationInput("The shell's expansion coefficient is not a number");
  const long double length =
      1 + static_cast<long double>(shell.LinearExpansionPerK) *
              (static_cast<long double>(temperatureC) - shell.ReferenceTemperatureC);
  if (!(length > 0))
    throw ECalibrationInput("The shell's expansion coefficient is too large for its temperature");
  return static_cast<double>(length * length * length);
}

} // namespace torotare
