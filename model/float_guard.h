#pragma once

namespace torotare {

// Floating-point faults are recorded by the hardware as sticky flags rather
// than trapped, so the model checks them at the points where a value is
// stored. Invalid operation, division by zero and overflow raise EInvalidOp,
// EZeroDivide and EOverflow (in that order of precedence when several are
// pending); underflow and inexact results pass silently. The flags are cleared
// either way, so each check covers the work done since the previous one.
void CheckFloatingPoint();

// Clears pending flags without raising, before a guarded stretch of work.
void ClearFloatingPoint();

// Keeps the compiler from moving the computation of `value` past the next
// flag check: GCC does not treat floating-point flags as side effects.
template <class T>
inline void Materialize(T& value) {
  asm volatile("" : "+m"(value));
}

} // namespace torotare
