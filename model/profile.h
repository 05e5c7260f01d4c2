#pragma once

#include <limits>

namespace torotare {

// The figures are reproduced bit for bit in the 80-bit extended format (64-bit
// significand) with rounding to nearest: long double's format here, and the
// precision and rounding that every process starts with and that nothing in
// the program changes, so no (non-standard) control-word access is needed.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the model's figures need long double in the 80-bit extended format");

// The user's description of the tank's outside, in mm. The three lengths stay
// in extended precision exactly as read from text; the wall thickness and the
// slider fractions are doubles.
struct TTankDimensions {
  long double OuterDiameter = 0;
  long double InnerDiameter = 0;
  long double OverallHeight = 0;
  double WallThickness = 0;
  double Shape = 0;    // slider position / maximum
  double Fullness = 0; // slider position / maximum

  bool operator==(const TTankDimensions&) const = default;
};

// The inner cavity, in mm. x is the distance from the axis, z the height above
// the cavity floor; the corners are quarter ellipses with the given semi-axes.
struct TCavityProfile {
  double OuterRadius = 0;
  double InnerRadius = 0;
  double Height = 0;
  double OuterCornerWidth = 0;
  double OuterCornerHeight = 0;
  double InnerCornerWidth = 0;
  double InnerCornerHeight = 0;

  bool operator==(const TCavityProfile&) const = default;
};

// Where the inputs come from, asked for in the order in which the profile's
// fields are stored. A source may throw (a field that is not a number); the
// fields stored before the failing read keep their new values.
class TDimensionSource {
public:
  virtual ~TDimensionSource() = default;
  virtual double WallThickness() = 0;
  virtual long double OuterDiameter() = 0;
  virtual long double InnerDiameter() = 0;
  virtual long double OverallHeight() = 0;
  virtual double Shape() = 0;
  virtual double Fullness() = 0;
};

// Overwrites `profile` field by field as the inputs arrive. Raises EOverflow,
// EInvalidOp or EZeroDivide at the first field whose value is out of range,
// leaving that field and the later ones as they were.
void StoreProfile(TDimensionSource& source, TCavityProfile& profile);

TCavityProfile MakeCavityProfile(const TTankDimensions& dimensions);

// A slider's position as a fraction of its maximum, rounded to a double.
double SliderFraction(int position, int maximum);

// A length read from text, rounded to the double the profile stores.
double RoundedWallThickness(long double wallThickness);

} // namespace torotare
