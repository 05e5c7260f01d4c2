// The window under a locale whose decimal separator is a point.

#include "window_fixture.h"

namespace torotare::window {
namespace {

using testing::WindowTest;

TEST_F(WindowTest, StartsWithoutAReportAndShowsTheTotalWithAPoint) {
  EXPECT_EQ(Window->Edit4->text(), "2.5");
  Show();
  EXPECT_TRUE(Recorder.Reports.empty());
  EXPECT_EQ(Window->Edit5->text(), "44.522");
  EXPECT_EQ(Cell(1, 2), "0.379");
  EXPECT_EQ(Fills->count(), 2);
}

TEST_F(WindowTest, TheCommaNotationIsNotANumberHere) {
  Show();
  Window->Edit4->setText("2,5");
  ASSERT_EQ(Recorder.Reports.size(), 1u);
  EXPECT_EQ(Recorder.Reports[0].Text, "'2,5' is not a valid floating point value.");
  EXPECT_EQ(Window->Edit5->text(), "44.522");
}

} // namespace
} // namespace torotare::window
