#pragma once

#include <exception>
#include <optional>

namespace torotare {

// The inputs of a tank that a failure can be blamed on, in the order the
// profile reads them.
enum class TTankField { WallThickness, OuterDiameter, InnerDiameter, OverallHeight, Shape, Fullness };

// Carried by a failure that one input is to blame for, beside its ordinary
// type: catching EConvertError or EOverflow still catches it, and its message
// is unchanged. Each edge names the field in its own terms (a column, an
// option, a field of the window).
class TFieldBlame {
public:
  explicit TFieldBlame(TTankField field) : Field(field) {}
  virtual ~TFieldBlame() = default;
  TTankField Field;
};

template <class E>
class EFieldFault final : public E, public TFieldBlame {
public:
  EFieldFault(const E& error, TTankField field) : E(error), TFieldBlame(field) {}
};

// The input `error` blames, when it names one.
inline std::optional<TTankField> BlamedField(const std::exception& error) {
  if (const auto* blame = dynamic_cast<const TFieldBlame*>(&error))
    return blame->Field;
  return std::nullopt;
}

// Rethrows the exception being handled: a conversion or floating-point error
// that names no field yet as the same error naming `field`, anything else
// unchanged. Call only inside a catch block.
[[noreturn]] void RethrowBlaming(TTankField field);

} // namespace torotare
