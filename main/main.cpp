// torotare: sizes a toroidal liquid tank in one window.

#include "export/spreadsheet_server.h"
#include "main/Unit2.h"
#include "main/application.h"
#include "main/exception_report.h"
#include "platform/translations.h"
#include "platform/user_locale.h"

#include <memory>
#include <string>

int main(int, char* argv[]) {
  using namespace torotare;

  // The program takes no arguments: Qt's own options are not read either.
  static int argumentCount = 1;
  static char* arguments[] = {argv[0], nullptr};
  TApplication application(argumentCount, arguments);
  const TTranslations translations; // before the window reads its texts

  std::unique_ptr<TForm2> window;
  try {
    // Read once: the spreadsheet server and the window write numbers with it.
    const std::string separator = UserDecimalSeparator();
    ole::RegisterSpreadsheetServer(separator);
    window = std::make_unique<TForm2>(separator);
  } catch (...) {
    Form2 = nullptr;
    ShowCurrentException();
    return 0; // without a window
  }

  try {
    window->show();
    application.exec();
  } catch (...) {
    // Failures in the handling of events are reported by the event loop and
    // never get here.
    ShowCurrentException();
  }
  return 0;
}
