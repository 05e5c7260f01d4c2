// The user's locale is C.UTF-8 here, whatever the machine's: the locale in
// which the window speaks Russian though Qt, left alone, would speak English.

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  qputenv("LC_ALL", "C.UTF-8");
  qunsetenv("LANGUAGE");
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
