#include "platform/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <utility>

// The program's catalogues are a resource of this static library (see
// translations/CMakeLists.txt) that no code names: without this call the
// linker would leave them out. It must stand outside any namespace, where
// rcc defines the function that Q_INIT_RESOURCE declares.
static void InitProgramCatalogues() { Q_INIT_RESOURCE(torotare_catalogues); }

namespace torotare::platform {

namespace {

// Where translations/ puts the program's catalogues: torotare_uk.qm, …
constexpr const char* ProgramCatalogues = ":/i18n";
constexpr const char* ProgramCatalogue = "torotare";
// The language the program's texts are written in. Qt's are English, yet
// its English catalogue still counts: it holds the plural forms.
constexpr const char* ProgramSourceLanguage = "ru";

// The catalogue file for a UI language such as "uk-UA": the one for the whole
// tag first, then the one for its language alone.
QString CatalogueFile(const QString& folder, const QString& name, const QString& uiLanguage) {
  QString tag = uiLanguage;
  tag.replace(u'-', u'_');
  const QString language = tag.section(u'_', 0, 0);
  for (const QString& candidate : {tag, language}) {
    const QString file = folder + u'/' + name + u'_' + candidate + QStringLiteral(".qm");
    if (QFile::exists(file))
      return file;
  }
  return {};
}

// "C" is what Qt reports for C.UTF-8 and POSIX: the texts as written.
bool IsPlain(const QString& language) { return language == u"C" || language == u"POSIX"; }

struct TCatalogue {
  std::unique_ptr<QTranslator> Translator; // null when nothing is to be translated
  QString Language;                        // the UI language it was loaded for
};

// Loads the catalogue of the first language that has one, unless a language
// whose texts need none (`sourceLanguage`, "C") comes first.
TCatalogue LoadFirst(const QStringList& uiLanguages, const QString& folder, const QString& name,
                     const QString& sourceLanguage) {
  for (const QString& uiLanguage : uiLanguages) {
    const QString language = uiLanguage.section(u'-', 0, 0);
    if (IsPlain(language) || (!sourceLanguage.isEmpty() && language == sourceLanguage))
      return {};
    const QString file = CatalogueFile(folder, name, uiLanguage);
    if (file.isEmpty())
      continue;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file))
      continue; // a damaged file: the next language may do
    return {std::move(translator), uiLanguage};
  }
  return {};
}

std::unique_ptr<QTranslator> Installed(TCatalogue catalogue) {
  if (catalogue.Translator)
    QCoreApplication::installTranslator(catalogue.Translator.get());
  return std::move(catalogue.Translator);
}

TCatalogue LoadProgramTexts(const QStringList& uiLanguages) {
  static const bool registered = (InitProgramCatalogues(), true);
  (void)registered;
  return LoadFirst(uiLanguages, QString::fromUtf8(ProgramCatalogues), QString::fromUtf8(ProgramCatalogue),
                   QString::fromUtf8(ProgramSourceLanguage));
}

// Qt's own texts in the first of the user's languages that Qt has; where the
// window speaks Russian for want of anything else ("C", a language nobody
// translated), Qt's dialogs speak it too.
TCatalogue LoadQtTexts(const QStringList& uiLanguages) {
  QStringList wanted;
  for (const QString& uiLanguage : uiLanguages)
    wanted << (IsPlain(uiLanguage.section(u'-', 0, 0)) ? QString::fromUtf8(ProgramSourceLanguage) : uiLanguage);
  wanted << QString::fromUtf8(ProgramSourceLanguage);
  return LoadFirst(wanted, QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("qtbase"), {});
}

} // namespace

TTranslations::TTranslations() : TTranslations(QLocale::system().uiLanguages()) {}

TTranslations::TTranslations(const QStringList& uiLanguages)
    : QtTexts(Installed(LoadQtTexts(uiLanguages))), ProgramTexts(Installed(LoadProgramTexts(uiLanguages))) {}

// A translator takes itself out of the application as it is destroyed.
TTranslations::~TTranslations() = default;

QLocale TextsLocale(const QStringList& uiLanguages) {
  const QString language = LoadProgramTexts(uiLanguages).Language;
  if (!language.isEmpty())
    return QLocale(language);
  // Russian, as written; a Russian the user named keeps its country.
  for (const QString& uiLanguage : uiLanguages)
    if (uiLanguage.section(u'-', 0, 0) == QString::fromUtf8(ProgramSourceLanguage))
      return QLocale(uiLanguage);
  return QLocale(QLocale::Russian, QLocale::Russia);
}

} // namespace torotare::platform
