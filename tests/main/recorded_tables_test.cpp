// Built into each window test program: the window shows the tables recorded
// for its program's locale, text for text.

#include "recorded_tables.h"

namespace torotare::window {
namespace {

using testing::WindowTest;

TEST_F(WindowTest, ShowsTheRecordedTablesTextForText) {
  Show();
  testing::ExpectWindowShowsRecordedTables(*Window, TOROTARE_TEST_LOCALE);
  EXPECT_TRUE(Recorder.Reports.empty());
}

} // namespace
} // namespace torotare::window
