#pragma once

#include "model/errors.h"
#include "model/field_blame.h"
#include "model/number_format.h"
#include "model/profile.h"
#include "model/tank_inputs.h"

#include <optional>
#include <string>
#include <string_view>

namespace torotare {

// The tank as the user described it, read from its texts once, where they
// were typed (the window's fields, an option, a product-line cell), and
// carried as numbers from there on: the lengths exactly as the text
// conversion delivered them (the wall already rounded to its double) and the
// sliders' positions, whose fractions the dimensions hold as well.
struct TTank {
  TTankDimensions Dimensions;
  int ShapePosition = 77;
  int FullnessPosition = 80;

  bool operator==(const TTank& other) const = default;
};

// 600, 160, 202, 2.5 mm and positions 77 and 80: the window's start.
TTank DefaultTank();

// A tank from numbers. The wall is rounded to its double here, as a read
// rounds it; positions are 0 to SliderMaximum (the edges check them).
// Raises EOverflow for a wall beyond a double's range.
TTank MakeTank(long double outerDiameter, long double innerDiameter, long double overallHeight,
               long double wallThickness, int shapePosition, int fullnessPosition);

// Reads the four texts in the user's notation, in the profile's order
// (thickness, outer and inner diameter, height). A text that is not a number
// raises the EConvertError of the window's fields, naming its field (see
// BlamedField).
TTank ReadTank(const TTankInputs& inputs, const TNumberFormat& numbers);

// Reads `inputs` as the window's UpdateProfile reads them, once, and stores
// `profile` field by field as the numbers arrive (see StoreProfile): a text
// that is not a number raises EConvertError naming its field and leaves that
// field and the later ones as they were. Returns the tank read, whose profile
// `profile` then is; the positions are fractions of `sliderMaximum`, which a
// tank's positions take to be SliderMaximum.
TTank StoreTankProfile(const TTankInputs& inputs, const TNumberFormat& numbers, int sliderMaximum,
                       TCavityProfile& profile);

// Reads the texts in the order the profile is stored (thickness, outer and
// inner diameter, height) and stores each field as soon as its inputs are
// known: a text that is not a number raises EConvertError and leaves the later
// fields as they were.
void StoreProfileFromInputs(const TTankInputs& inputs, const TNumberFormat& numbers,
                            int sliderMaximum, TCavityProfile& profile);

TCavityProfile ProfileFromInputs(const TTankInputs& inputs, const TNumberFormat& numbers);

// The cavity of `tank`, bit for bit as the window builds it from the same
// texts. Raises what MakeCavityProfile raises, naming the input to blame.
TCavityProfile ProfileOf(const TTank& tank);

// Why a described tank is no tank: its walls leave the cavity no room, or a
// length has a sign no tank has.
enum class TTankFaultKind {
  NegativeWall,       // a wall thinner than nothing
  NegativeInner,      // a central hole narrower than nothing
  InnerNotBelowOuter, // the hole as wide as the tank, or wider
  WallsTakeTheWidth,  // the walls meet across the ring
  HeightNotAbove0,    // the tank has no height
  WallsTakeTheHeight, // the floor's and the roof's walls meet
};

struct TTankFault {
  TTankFaultKind Kind;
  TTankField Field; // the input to change
  std::string What; // the refusal, in a sentence without its full stop
};

// The first reason `tank` is no tank that holds liquid, or nothing. The
// window shows such a tank as it was typed, negative litres and all; the
// command line and a product line refuse it, naming Field. Raises what
// ProfileOf raises.
std::optional<TTankFault> TankFault(const TTank& tank);

// A tank TankFault refuses, named by its field (see BlamedField); the edge
// that refuses it may word the message its own way.
class ENotATank final : public Exception, public TFieldBlame {
public:
  explicit ENotATank(const TTankFault& fault) : ENotATank(fault, fault.What) {}
  ENotATank(const TTankFault& fault, std::string message)
      : Exception(std::move(message)), TFieldBlame(fault.Field), Kind(fault.Kind) {}
  TTankFaultKind Kind;
};

} // namespace torotare
