#include "model/errors.h"
#include "model/float_guard.h"
#include "model/tare_table.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <cfenv>

namespace torotare {
namespace {

using testing::DefaultDimensions;

TEST(FloatGuard, RaisesTheWorstFaultOfItsOwnWorkOnly) {
  const struct {
    int Raised;
    const char* Message; // empty: nothing raised
  } cases[] = {
      {0, ""},
      {FE_UNDERFLOW | FE_INEXACT, ""},
      {FE_OVERFLOW, "Floating point overflow"},
      {FE_DIVBYZERO | FE_OVERFLOW, "Floating point division by zero"},
      {FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW, "Invalid floating point operation"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    // A fault left by earlier work, such as a drawing's, before the guard.
    std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    std::string raised;
    try {
      GuardedValue<int>([&] { return std::feraiseexcept(c.Raised); });
    } catch (const EMathError& e) {
      raised = e.GetMessage();
    }
    EXPECT_EQ(raised, c.Message);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0) << "nothing left pending";
  }
}

TEST(FloatGuard, APendingFaultIsNotBlamedOnTheProfileOrATableRow) {
  const TCavityProfile expected = MakeCavityProfile(DefaultDimensions());
  std::feraiseexcept(FE_OVERFLOW);
  EXPECT_EQ(MakeCavityProfile(DefaultDimensions()), expected);

  TTareTable table(expected);
  while (!table.Done()) {
    std::feraiseexcept(FE_DIVBYZERO);
    EXPECT_NO_THROW(table.Next());
  }
}

} // namespace
} // namespace torotare
