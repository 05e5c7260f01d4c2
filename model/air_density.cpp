#include "model/air_density.h"

#include "model/errors.h"
#include "model/shell_expansion.h"

#include <cmath>

namespace torotare {

double MoistAirDensityKgPerM3(const TAirConditions& air) {
  if (!(air.PressureHPa >= MinAirPressureHPa && air.PressureHPa <= MaxAirPressureHPa))
    throw ECalibrationInput("The air's pressure must be from 600 to 1100 hPa");
  if (!(air.HumidityPercent >= 0 && air.HumidityPercent <= 100))
    throw ECalibrationInput("The air's relative humidity must be from 0 to 100 %");
  CheckTemperature(TTemperatureQuantity::Air, air.TemperatureC, MinAirTemperatureC, MaxAirTemperatureC);

  const long double p = air.PressureHPa * 100.0L, t = air.TemperatureC, T = t + 273.15L, h = air.HumidityPercent / 100.0L;
  // Molar masses, kg/mol (dry air at x_CO2 = 0.0004), and the gas constant.
  const long double Ma = 28.96546e-3L, Mv = 18.01528e-3L, R = 8.314472L;
  // Saturation vapour pressure over water, Pa, and the enhancement factor.
  const long double psv = expl(1.2378847e-5L * T * T - 1.9121316e-2L * T + 33.93711047L - 6.3431645e3L / T);
  const long double f = 1.00062L + 3.14e-8L * p + 5.6e-7L * t * t;
  const long double xv = h * f * psv / p;
  const long double Z = 1 -
                        p / T *
                            (1.58123e-6L - 2.9331e-8L * t + 1.1043e-10L * t * t + (5.707e-6L - 2.051e-8L * t) * xv +
                             (1.9898e-4L - 2.376e-6L * t) * xv * xv) +
                        p * p / (T * T) * (1.83e-11L - 0.765e-8L * xv * xv);
  return static_cast<double>(p * Ma / (Z * R * T) * (1 - xv * (1 - Mv / Ma)));
}

} // namespace torotare
