#include "model/lpg_tank.h"

namespace torotare {

std::optional<double> LiquidFullCelsius(const TLpgProduct& product, double fillCelsius, double fillFraction,
                                        const TLiquidFullTank& tank) {
  if (!(fillFraction > 0 && fillFraction <= 1))
    throw EProductInput("The fill limit must be more than 0 and at most 100 %");
  // Kilograms per litre of the tank as filled.
  const double mass = fillFraction * LiquidDensity(product, fillCelsius) +
                      (tank.CountVapour ? (1 - fillFraction) * VapourDensity(product, fillCelsius) : 0);
  const double atFilling = tank.Shell ? ShellVolumeFactor(*tank.Shell, fillCelsius) : 1;
  // The liquid's mass per litre of the tank as filled, were it to fill the tank at `celsius`.
  const auto fullOfLiquid = [&](double celsius) {
    const double grown = tank.Shell ? ShellVolumeFactor(*tank.Shell, celsius) / atFilling : 1;
    return LiquidDensity(product, celsius) * grown;
  };
  if (fullOfLiquid(LpgTableMaxCelsius) > mass)
    return std::nullopt;
  double low = fillCelsius, high = LpgTableMaxCelsius;
  if (fullOfLiquid(low) <= mass)
    return low;
  while (high - low > 1e-9) {
    const double middle = (low + high) / 2;
    (fullOfLiquid(middle) > mass ? low : high) = middle;
  }
  return high;
}

TTankMass TankMass(double totalMm3, double fillLimitPercent, double densityKgPerL) {
  if (!(fillLimitPercent >= 0 && fillLimitPercent <= 100))
    throw EProductInput("The fill limit must be from 0 to 100 %");
  TTankMass mass;
  mass.FullKg = MassKg(totalMm3, densityKgPerL);
  mass.FullGrams = GramsOf(mass.FullKg);
  mass.FillLimitKg = MassKg(totalMm3 * fillLimitPercent / 100, densityKgPerL);
  mass.FillLimitGrams = GramsOf(mass.FillLimitKg);
  return mass;
}

} // namespace torotare
