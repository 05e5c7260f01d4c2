#pragma once

#include <QLocale>
#include <QStringList>

#include <memory>

class QTranslator;

namespace torotare::platform {

// Qt's own texts (file dialogs, message-box buttons, context menus) and the
// program's, each in the first of the user's languages that has them,
// installed into the running application for as long as this lives.
//
// The program's texts are written in Russian, so a list that reaches Russian
// before any translation keeps them as written, as do "C" (C.UTF-8, POSIX)
// and a list of languages none of which has a translation. Where the program
// speaks Russian for "C" or for want of any other, so do Qt's texts.
class TTranslations {
public:
  // For the user's UI languages as the desktop gives them: LANGUAGE, then
  // LC_ALL, LC_MESSAGES or LANG.
  TTranslations();
  // For these languages, most wanted first, as QLocale::uiLanguages() lists
  // them ("uk-UA", "uk-Cyrl-UA", "uk").
  explicit TTranslations(const QStringList& uiLanguages);
  ~TTranslations();

  TTranslations(const TTranslations&) = delete;
  TTranslations& operator=(const TTranslations&) = delete;

private:
  std::unique_ptr<QTranslator> QtTexts;
  std::unique_ptr<QTranslator> ProgramTexts;
};

// The language and country the program's texts are shown in for these UI
// languages, as TTranslations chooses them: the dates the program issues are
// written as that language writes them.
QLocale TextsLocale(const QStringList& uiLanguages);

} // namespace torotare::platform
