// Start-up failures: reported once, and the program ends with exit code 0.

#include "main/entry_point.h"
#include "model/errors.h"
#include "window_fixture.h"

#include <stdexcept>

namespace torotare::window {
namespace {

using testing::TReport;
using testing::TReportRecorder;

TEST(EntryPoint, AFailureAtStartUpIsReportedAndTheExitCodeStaysZero) {
  const struct {
    const char* What;
    std::function<void()> Steps;
    std::vector<TReport> Reports;
  } cases[] = {
      {"no failure", [] {}, {}},
      {"the program's own", [] { throw EConvertError("'x' is not a valid floating point value"); },
       {{"window_test", "'x' is not a valid floating point value."}}},
      {"the standard library's", [] { throw std::runtime_error("standard"); }, {{"window_test", "standard."}}},
      {"anything else: a report without text", [] { throw 42; }, {{"window_test", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TReportRecorder recorder;
    EXPECT_EQ(RunEntryPoint(c.Steps), 0);
    EXPECT_EQ(recorder.Reports, c.Reports);
  }
}

} // namespace
} // namespace torotare::window
