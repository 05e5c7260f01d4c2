// The window's tests run on Qt's offscreen platform, under the locale that
// their test program was built for, with the program's own application class.

#include "main/application.h"

#include <gtest/gtest.h>

#include <QByteArray>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", TOROTARE_TEST_LOCALE);
  ::testing::InitGoogleTest(&argc, argv);
  torotare::window::TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
