// The window's tests run on Qt's offscreen platform, under the locale that
// their test program was built for, with the program's own application class.
// The tools' settings go to a folder of the run's own, never the user's.

#include "main/application.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", TOROTARE_TEST_LOCALE);
  std::string settings = (std::filesystem::temp_directory_path() / "torotare-test-settings-XXXXXX").string();
  if (!mkdtemp(settings.data()))
    return 1;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(settings));
  ::testing::InitGoogleTest(&argc, argv);
  int status = 0;
  {
    torotare::window::TApplication application(argc, argv);
    status = RUN_ALL_TESTS();
  }
  std::error_code ignored;
  std::filesystem::remove_all(settings, ignored);
  return status;
}
