#pragma once

#include "model/profile.h"
#include "model/tank.h"

#include <exception>

namespace torotare::tools {

// What the window shows after its latest recalculation or resize, as it
// publishes it to the additions beside the form (tooltips, printing,
// copying): they take this value and never reach into the form's controls or
// globals.
struct TCurrentTank {
  // The tank the table and the drawing were last made from in full, and its
  // cavity.
  TTank Tank;
  TCavityProfile Profile;
  double DrawScale = 3.0; // pixels per mm of the drawing
  // Why the fields' present values were refused, so that the table still
  // shows the tank above; null while they are that tank.
  std::exception_ptr Refusal;

  bool Refused() const { return Refusal != nullptr; }

  // Raises the refusal again, the same exception with the same message that
  // the recalculation reported; nothing when the fields hold the tank.
  void RaiseRefusal() const {
    if (Refusal)
      std::rethrow_exception(Refusal);
  }
};

} // namespace torotare::tools
