#pragma once

#include "model/errors.h"

#include <cstdint>
#include <optional>

namespace torotare {

// The embedded table of saturated densities covers these temperatures.
inline constexpr double LpgTableMinCelsius = -40;
inline constexpr double LpgTableMaxCelsius = 60;

// What a tank is filled with: propane, n-butane or a mixture of the two,
// described by the mass fraction of propane (1 propane, 0 butane).
struct TLpgProduct {
  double PropaneMassFraction = 1;

  bool operator==(const TLpgProduct&) const = default;
};

inline constexpr TLpgProduct Propane{1};
inline constexpr TLpgProduct Butane{0};

// A mixture with `propanePercent` % propane by mass. Raises EProductInput
// outside 0 … 100 (or not a number).
TLpgProduct MixtureWithPropanePercent(double propanePercent);

// A density, a temperature or a mixture the program cannot work with.
class EProductInput : public Exception {
public:
  using Exception::Exception;
};

// The saturated liquid densities of the pure fluids at `celsius`, kg/l,
// interpolated linearly between the table's whole degrees (within 0.005 kg/m³ of
// the equations between the points). Raises EProductInput outside -40 … +60 °C.
double PropaneLiquidDensity(double celsius);
double ButaneLiquidDensity(double celsius);

// The saturated vapours' densities above those liquids, kg/l, from the same
// equilibrium of the same equations, interpolated the same way. Raises as
// the liquids'.
double PropaneVapourDensity(double celsius);
double ButaneVapourDensity(double celsius);

// Ideal mixing of volumes: 1/ρ = w/ρ_propane + (1 − w)/ρ_butane, with w the
// propane mass fraction.
double MixtureDensity(double propaneMassFraction, double propaneDensity, double butaneDensity);

// The product's liquid density at `celsius`, kg/l. Raises as the pure ones.
double LiquidDensity(const TLpgProduct& product, double celsius);

// The product's vapour density at `celsius`, kg/l, by the liquid's rule
// with the liquid's propane fraction. The vapour over a mixture is richer
// in propane than its liquid, so this counts its mass a little low for a
// mixture (exactly for the pure products); it is a small term beside the
// liquid's (0.3 K of propane's liquid-full temperature filled at −40 °C).
// Raises as the pure ones.
double VapourDensity(const TLpgProduct& product, double celsius);

// The mass in kg of `volumeMm3` of a liquid of `densityKgPerL`. Raises
// EProductInput for a density of 0 or less (or not a number).
double MassKg(double volumeMm3, double densityKgPerL);

// Kilograms are shown to the gram, by the volumes' rule: the integer part,
// toward zero, of kg × 1000 + 0.5; the shown kilograms are VolumeOfThousandths
// of it. Raises EInvalidOp beyond the 64-bit range.
std::int64_t GramsOf(double massKg);

// A tank filled to `fillFraction` of its volume (0 < f ≤ 1, e.g. 0.8) with
// liquid at `fillCelsius`: the temperature at which the warming liquid fills
// it, where the density has fallen to fillFraction × the density at filling
// (the vapour's mass and the shell's expansion are neglected: lpg_tank.h
// counts both). Nothing when that does not happen at or below +60 °C, the
// table's end. Raises EProductInput for a filling temperature outside the
// table or a fraction outside (0, 1].
std::optional<double> LiquidFullCelsius(const TLpgProduct& product, double fillCelsius, double fillFraction);

} // namespace torotare
