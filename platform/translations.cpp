#include "platform/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace torotare::platform {

namespace {

// Where qt_add_translations puts the program's catalogues: torotare_uk.qm, …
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

// Loads the catalogue of the first language that has one, unless a language
// whose texts need none comes first. Null when nothing is to be translated.
std::unique_ptr<QTranslator> LoadFirst(const QStringList& uiLanguages, const QString& folder, const QString& name,
                                       const QString& sourceLanguage) {
  for (const QString& uiLanguage : uiLanguages) {
    const QString language = uiLanguage.section(u'-', 0, 0);
    // "C" is what Qt reports for C.UTF-8 and POSIX: the texts as written.
    if (language == u"C" || language == u"POSIX" || (!sourceLanguage.isEmpty() && language == sourceLanguage))
      return nullptr;
    const QString file = CatalogueFile(folder, name, uiLanguage);
    if (file.isEmpty())
      continue;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file))
      continue; // a damaged file: the next language may do
    QCoreApplication::installTranslator(translator.get());
    return translator;
  }
  return nullptr;
}

} // namespace

TTranslations::TTranslations() : TTranslations(QLocale::system().uiLanguages()) {}

TTranslations::TTranslations(const QStringList& uiLanguages)
    : QtTexts(LoadFirst(uiLanguages, QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("qtbase"), {})),
      ProgramTexts(LoadFirst(uiLanguages, QString::fromUtf8(ProgramCatalogues), QString::fromUtf8(ProgramCatalogue),
                             QString::fromUtf8(ProgramSourceLanguage))) {}

// A translator takes itself out of the application as it is destroyed.
TTranslations::~TTranslations() = default;

} // namespace torotare::platform
