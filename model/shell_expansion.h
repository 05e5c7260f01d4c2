#pragma once

#include "model/errors.h"

#include <string>

namespace torotare {

// The temperatures a tank meets, in service and in a laboratory: the shell's
// (its contents'), the reference temperature its table is stated at, and a
// water draw's. Beyond them a figure is a typing error, not a tank.
inline constexpr double MinTankTemperatureC = -60;
inline constexpr double MaxTankTemperatureC = 100;

// Which temperature a refused value was given for: the edge names it in its
// own terms (an option, a field, a column).
enum class TTemperatureQuantity {
  Shell,     // the tank and its contents at the time of use
  Reference, // the temperature the table is stated at
  Draw,      // a water draw's water (a litres draw's, or a weighed point's)
  Air,       // the laboratory's air, for its density
};

// A temperature outside its range, or not a number (Value NaN or infinite).
// The message names the quantity and the range, numbers with a point.
class ETemperatureOutOfRange : public ECalibrationInput {
public:
  ETemperatureOutOfRange(TTemperatureQuantity quantity, double value, double minimumC, double maximumC);

  TTemperatureQuantity Quantity;
  double Value, MinimumC, MaximumC;
};

// Raises ETemperatureOutOfRange for a value outside minimum … maximum or not
// a number.
void CheckTemperature(TTemperatureQuantity quantity, double temperatureC, double minimumC = MinTankTemperatureC,
                      double maximumC = MaxTankTemperatureC);

// The steel shell grows with its temperature, and the cavity with it. The
// liquid's own expansion is the business of whoever fills the tank, not of
// the tank's table.
//
// The gauge is taken to be fixed to the tank (the sender's float and its
// arm, a dipstick's marks, a sight glass's scale on the shell), so that its
// scale grows with the shell: a reading stands for the same point of the
// shell at any temperature, and the whole tank with its gauge is the
// reference one scaled by 1 + αΔT. The table at T is then the reference
// table times the cavity's factor at the same readings. (A level measured
// as a true height, by a tape corrected for its own temperature, would read
// L·(1 + αΔT) on the grown shell: 18 ml apart at the default tank's 150 mm
// row at 60 °C. The tanks this program tables carry their gauge.)
struct TShellExpansion {
  double ReferenceTemperatureC = 20;  // the temperature the table is stated at
  double LinearExpansionPerK = 12e-6; // α, carbon steel
};

// V(T) / V(T_ref) = (1 + α·(T − T_ref))³: a uniform shell scales every
// length by 1 + αΔT and the cavity's volume by its cube.
//
// Raises ETemperatureOutOfRange for a temperature or reference outside
// MinTankTemperatureC … MaxTankTemperatureC (Shell, Reference), and
// ECalibrationInput for a coefficient that is not a finite number or one so
// large that a length would shrink to nothing (1 + αΔT ≤ 0).
double ShellVolumeFactor(const TShellExpansion& shell, double temperatureC);

} // namespace torotare
