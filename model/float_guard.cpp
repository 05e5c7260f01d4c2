#include "model/float_guard.h"

#include "model/errors.h"

#include <cfenv>

namespace torotare {

void ClearFloatingPoint() { std::feclearexcept(FE_ALL_EXCEPT); }

void CheckFloatingPoint() {
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (raised == 0)
    return;
  std::feclearexcept(FE_ALL_EXCEPT);
  if (raised & FE_INVALID)
    throw EInvalidOp();
  if (raised & FE_DIVBYZERO)
    throw EZeroDivide();
  throw EOverflow();
}

} // namespace torotare
