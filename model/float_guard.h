#pragma once

namespace torotare {

// Floating-point faults are recorded by the hardware as sticky flags rather
// than trapped. A guard watches one stretch of work for them: it clears them
// when made, and Check raises EInvalidOp, EZeroDivide or EOverflow for an
// invalid operation, a division by zero or an overflow since (in that order
// of precedence when several are pending); underflow and inexact results pass
// silently. Whatever ran before the guard was made cannot be blamed on its work.
class TFloatGuard {
public:
  TFloatGuard();
  TFloatGuard(const TFloatGuard&) = delete;
  TFloatGuard& operator=(const TFloatGuard&) = delete;

  // Raises for the fault pending since the guard was made, and clears it.
  void Check() const;
};

// The value passes through a volatile object, so it is computed before this
// point and not later: the compiler does not count the flags as side effects
// and would otherwise be free to move the work past the check.
template <class T>
T Materialized(T value) {
  volatile T held = value;
  return held;
}

// `compute()` under a guard of its own: its value, or the fault it raised.
template <class T, class TCompute>
T GuardedValue(TCompute&& compute) {
  const TFloatGuard guard;
  const T value = Materialized<T>(compute());
  guard.Check();
  return value;
}

} // namespace torotare
