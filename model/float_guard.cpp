#include "model/float_guard.h"

#include "model/errors.h"

#include <cfenv>

namespace torotare {

namespace {

constexpr int Faults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

} // namespace

TFloatGuard::TFloatGuard() {
  // Testing first: clearing rewrites the whole x87 environment and costs a
  // tenth of a table row, while a fault is rarely pending.
  if (std::fetestexcept(Faults) != 0)
    std::feclearexcept(Faults);
}

void TFloatGuard::Check() const {
  const int raised = std::fetestexcept(Faults);
  if (raised == 0)
    return;
  std::feclearexcept(Faults);
  if (raised & FE_INVALID)
    throw EInvalidOp();
  if (raised & FE_DIVBYZERO)
    throw EZeroDivide();
  throw EOverflow();
}

} // namespace torotare
