#include "model/design/design_errors.h"

#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/tare_table.h"

#include <cmath>

namespace torotare::design {

namespace {

struct TInputWords {
  std::string_view One;
  std::string_view Many;
  std::string_view Unit; // empty for a slider's positions
};

TInputWords WordsOf(TDesignInput input) {
  switch (input) {
  case TDesignInput::Height:
    return {"height", "heights", " mm"};
  case TDesignInput::OuterDiameter:
    return {"outer diameter", "outer diameters", " mm"};
  case TDesignInput::InnerDiameter:
    return {"inner diameter", "inner diameters", " mm"};
  case TDesignInput::WallThickness:
    return {"wall thickness", "wall thicknesses", " mm"};
  case TDesignInput::Shape:
    return {"position of the shape slider", "positions", ""};
  case TDesignInput::Fullness:
    return {"position of the fullness slider", "positions", ""};
  }
  return {"value", "values", ""};
}

// Litres to the millilitre, as the tables show them; a volume beyond what
// whole millilitres can count is shown as it stands.
std::string Litres(double volumeMm3, std::string_view separator) {
  if (std::isfinite(volumeMm3) && std::fabs(volumeMm3) < 9e18)
    return FloatToStr(LitresOf(MillilitresOf(volumeMm3)), separator);
  return FloatToStr(volumeMm3 * 1e-6, separator);
}

std::string Hundredths(long double value, std::string_view separator) {
  return FloatToStr(RoundToHundredth(static_cast<double>(value)), separator);
}

std::string TargetWords(const TVolumeTarget& target, std::string_view separator) {
  if (target.Kind == TVolumeKind::Total)
    return "a total of " + Litres(target.VolumeMm3, separator) + " l";
  return "a usable volume of " + Litres(target.VolumeMm3, separator) + " l (at " +
         FloatToStr(target.FillPercent, separator) + " %)";
}

std::string CornerMessage(TCornerInput corner, double valueMm, double maximumMm) {
  const std::string name = corner == TCornerInput::Height ? "The corners' height" : "The inner corners' width";
  if (std::isnan(valueMm))
    return name + " is not a number";
  if (valueMm < 0)
    return name + " cannot be negative";
  const std::string room = corner == TCornerInput::Height ? "half the cavity's height" : "the cavity's width";
  return name + " " + Hundredths(valueMm, ".") + " mm does not fit the cavity: at most " +
         Hundredths(maximumMm, ".") + " mm, " + room;
}

std::string NoSolutionText(TDesignInput input, const TVolumeTarget& target, long double inputLow,
                           long double inputHigh, double volumeLowMm3, double volumeHighMm3,
                           std::string_view separator) {
  const TInputWords words = WordsOf(input);
  return "No " + std::string(words.One) + " gives " + TargetWords(target, separator) + ": " +
         std::string(words.Many) + " of " + Hundredths(inputLow, separator) + " to " +
         Hundredths(inputHigh, separator) + std::string(words.Unit) + " give " + Litres(volumeLowMm3, separator) +
         " to " + Litres(volumeHighMm3, separator) + " l";
}

} // namespace

ENoSolution::ENoSolution(TDesignInput input, const TVolumeTarget& target, long double inputLow,
                         long double inputHigh, double volumeLowMm3, double volumeHighMm3)
    : Exception(NoSolutionText(input, target, inputLow, inputHigh, volumeLowMm3, volumeHighMm3, ".")),
      Input(input), Target(target), InputLow(inputLow), InputHigh(inputHigh), VolumeLowMm3(volumeLowMm3),
      VolumeHighMm3(volumeHighMm3) {}

std::string NoSolutionMessage(const ENoSolution& error, const TNumberFormat& numbers) {
  return NoSolutionText(error.Input, error.Target, error.InputLow, error.InputHigh, error.VolumeLowMm3,
                        error.VolumeHighMm3, numbers.DecimalSeparator);
}

ECornerDoesNotFit::ECornerDoesNotFit(TCornerInput corner, double valueMm, double maximumMm)
    : Exception(CornerMessage(corner, valueMm, maximumMm)), Corner(corner), ValueMm(valueMm),
      MaximumMm(maximumMm) {}

ENoRoomForCorners::ENoRoomForCorners(double minCornerMm, double mostMm)
    : Exception("Corners of at least " + Hundredths(minCornerMm, ".") +
                " mm do not fit the space: its corners reach at most " + Hundredths(mostMm, ".") + " mm"),
      MinCornerMm(minCornerMm), MostMm(mostMm) {}

ESpaceTooSmall::ESpaceTooSmall(const TVolumeTarget& floor, double mostMm3, double minCornerMm)
    : Exception("The space does not hold " + TargetWords(floor, ".") + " with corners of at least " +
                Hundredths(minCornerMm, ".") + " mm: it holds at most " + Litres(mostMm3, ".") + " l"),
      Floor(floor), MostMm3(mostMm3), MinCornerMm(minCornerMm) {}

} // namespace torotare::design
