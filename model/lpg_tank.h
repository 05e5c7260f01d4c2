#pragma once

#include "model/lpg_density.h"
#include "model/shell_expansion.h"

#include <cstdint>
#include <optional>

namespace torotare {

// The LPG in a real tank: the steel shell grows as it warms, and the vapour
// above the liquid holds mass too, which joins the liquid as it expands.

// What the liquid-full temperature counts beside the liquid.
struct TLiquidFullTank {
  // The shell's expansion; nothing for a rigid shell.
  std::optional<TShellExpansion> Shell = TShellExpansion{};
  // The saturated vapour's mass in the rest of the tank at filling.
  bool CountVapour = true;

  bool operator==(const TLiquidFullTank&) const = default;
};

// A tank filled to `fillFraction` of its volume (0 < f ≤ 1) with liquid at
// `fillCelsius`, its vapour above: the temperature at which the liquid alone
// fills it. The mass stays f·ρ'(T₀) + (1 − f)·ρ''(T₀) per unit of the volume
// at filling; the tank is full of liquid where ρ'(T)·S(T)/S(T₀) reaches it,
// S the shell's volume factor (ShellVolumeFactor). The liquid's density
// falls with the temperature far faster than the shell grows (a few tenths
// of a per cent a kelvin against 3α = 36·10⁻⁶), so there is one such
// temperature. Nothing when it lies above +60 °C, the table's end. Raises as
// LiquidFullCelsius, and ECalibrationInput as ShellVolumeFactor.
std::optional<double> LiquidFullCelsius(const TLpgProduct& product, double fillCelsius, double fillFraction,
                                        const TLiquidFullTank& tank);

// The mass of a full tank and of one filled to its limit, for a density.
struct TTankMass {
  double FullKg = 0;
  std::int64_t FullGrams = 0; // as the tables show kilograms (GramsOf)
  double FillLimitKg = 0;
  std::int64_t FillLimitGrams = 0;
};

// Raises EProductInput for a density of 0 or less, or a fill limit outside
// 0 … 100 %.
TTankMass TankMass(double totalMm3, double fillLimitPercent, double densityKgPerL);

} // namespace torotare
