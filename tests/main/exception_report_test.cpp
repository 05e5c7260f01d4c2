// The standard exception report: its title, its text, and that whatever
// escapes a handler reaches it while the program goes on.

#include "main/exception_report.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <memory>
#include <stdexcept>

namespace torotare::window {
namespace {

using testing::TReport;
using testing::TReportRecorder;

TEST(ExceptionReport, AFullStopFollowsTextsEndingAboveTheFullStop) {
  const struct {
    const char* Text;
    const char* Shown;
  } cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"'' is not a valid floating point value", "'' is not a valid floating point value."},
      {"Done.", "Done."},          {"", ""},
      {"ends in -", "ends in -"},  {"ends in ,", "ends in ,"},      {"ends in )", "ends in )"},
      {"ends in /", "ends in /."}, {"ends in 0", "ends in 0."},     {"ошибка", "ошибка."},
      {"line\n", "line\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(WithFullStop(c.Text), c.Shown);
  }
}

TEST(ExceptionReport, TheInnermostNonEmptyMessageIsShown) {
  Exception outer("outer");
  EXPECT_EQ(ReportText(outer), "outer.");

  auto middle = std::make_shared<Exception>("middle");
  middle->InnerException = std::make_shared<Exception>("innermost");
  outer.InnerException = middle;
  EXPECT_EQ(ReportText(outer), "innermost.");

  middle->InnerException = std::make_shared<Exception>("");
  EXPECT_EQ(ReportText(outer), "outer.") << "an empty innermost message is passed over";
}

TEST(ExceptionReport, TheTitleIsTheProgramNameCutAtTheFirstFullStop) {
  const struct {
    const char* Path;
    const char* Title;
  } cases[] = {{"/usr/bin/torotare", "torotare"}, {"/opt/Torotare.bin.old", "Torotare"},
               {"TOROTARE", "Torotare"},          {"/x.y/tank", "tank"},
               {"/usr/bin/.hidden", ""},          {"/usr/bin/Бак.exe", "Бак"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(ApplicationTitleFor(c.Path), c.Title);
  }
  EXPECT_EQ(ApplicationTitle(), "window_test");
}

TEST(ExceptionReport, AnyExceptionIsReported) {
  TReportRecorder recorder;
  Guarded([] { throw EOverflow(); });
  Guarded([] { throw std::runtime_error("standard"); });
  Guarded([] { throw 42; });
  ShowErrorMessage("Error save excel file\nUnknown error");
  const std::vector<TReport> expected = {{"window_test", "Floating point overflow."},
                                         {"window_test", "standard."},
                                         {"window_test", ""},
                                         {"Error", "Error save excel file\nUnknown error"}};
  EXPECT_EQ(recorder.Reports, expected);
}

// Throws from its event handler, as a window's handler might.
class TThrowingObject : public QObject {
public:
  bool event(QEvent*) override { throw EConvertError("'x' is not a valid floating point value"); }
};

TEST(ExceptionReport, TheEventLoopReportsWhatEscapesAnEventAndGoesOn) {
  TReportRecorder recorder;
  TThrowingObject object;
  QEvent event(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
  QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  ASSERT_EQ(recorder.Reports.size(), 2u);
  EXPECT_EQ(recorder.Reports[1].Text, "'x' is not a valid floating point value.");
}

} // namespace
} // namespace torotare::window
