// torotare: sizes a toroidal liquid tank in one window.

#include "export/spreadsheet_server.h"
#include "main/Unit2.h"
#include "main/application.h"
#include "main/entry_point.h"
#include "platform/translations.h"
#include "platform/user_locale.h"
#include "save/save_file.h"

#include <memory>
#include <string>

int main(int, char* argv[]) {
  using namespace torotare;
  using namespace torotare::window;

  // A signal that ends the window during a save leaves no file of ours behind.
  save::RemoveUnfinishedSavesOnTermination();
  // The program takes no arguments: Qt's own options are not read either.
  static int argumentCount = 1;
  static char* arguments[] = {argv[0], nullptr};
  TApplication application(argumentCount, arguments);
  const platform::TTranslations translations; // before the window reads its texts

  std::unique_ptr<TForm2> window;
  return RunEntryPoint([&] {
    // Read once: the spreadsheet server and the window write numbers so.
    const TNumberFormat numbers(platform::UserDecimalSeparator());
    xls::RegisterSpreadsheetServer(numbers);
    try {
      window = std::make_unique<TForm2>(numbers);
    } catch (...) {
      Form2 = nullptr; // the window that it designated was never made
      throw;
    }
    window->show();
    application.exec();
  });
}
