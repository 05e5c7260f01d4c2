// The window in each language, as the program starts it: Qt's own catalogue
// and the program's installed for the user's UI languages, then the window
// built. The original Russian texts stand wherever no translation is wanted.

#include "window_fixture.h"

#include "platform/translations.h"

#include <QPushButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace torotare::window {
namespace {

using Texts = std::array<const char*, 7>; // Label1 … Label7

struct TLanguageCase {
  const char* Name;
  // As QLocale::system().uiLanguages() gives them for that locale (LANG or
  // LC_ALL; LANGUAGE for the lists of several languages).
  QStringList UiLanguages;
  Texts Labels;
  const char* Button;
  std::array<const char*, 3> Header;
  // Qt's own: the save dialog's two buttons.
  const char* Save;
  const char* Cancel;
};

void PrintTo(const TLanguageCase& c, std::ostream* out) { *out << c.Name; }

// The window as it was drawn.
constexpr Texts Original = {"Внешний диаметр (мм) :", "Внутреннмй диаметр (мм) :", "Вісота (мм) :", "Форма :",
                            "Полнота :",              "Толщина (мм) :",            "Обїем (л) :"};
constexpr Texts Ukrainian = {"Зовнішній діаметр (мм):", "Внутрішній діаметр (мм):", "Висота (мм):", "Форма:",
                             "Повнота:",                "Товщина (мм):",            "Об’єм (л):"};
constexpr Texts English = {"Outer diameter (mm):", "Inner diameter (mm):", "Height (mm):", "Shape:",
                           "Fullness:",            "Wall thickness (mm):", "Volume (l):"};

const TLanguageCase Languages[] = {
    // The window speaks Russian under C.UTF-8, and so do Qt's own dialogs.
    {"C_UTF_8", {"C"}, Original, "Экспорт в Excel", {"№", "Литры", "мм"}, "Сохранить", "Отмена"},
    {"ru_RU", {"ru-RU", "ru-Cyrl-RU", "ru"}, Original, "Экспорт в Excel", {"№", "Литры", "мм"}, "Сохранить",
     "Отмена"},
    {"uk_UA", {"uk-UA", "uk-Cyrl-UA", "uk"}, Ukrainian, "Експорт до Excel", {"№", "Літри", "мм"}, "Зберегти",
     "Скасувати"},
    {"en_US", {"en-US", "en-Latn-US", "en"}, English, "Export to Excel", {"No.", "Litres", "mm"}, "Save", "Cancel"},
    // Russian wanted before English: the texts as written, though English has a translation.
    {"ru_then_en", {"ru", "en"}, Original, "Экспорт в Excel", {"№", "Литры", "мм"}, "Сохранить", "Отмена"},
    // No German translation of the window: the next language that has one;
    // Qt's own texts are German.
    {"de_then_uk", {"de-DE", "de", "uk"}, Ukrainian, "Експорт до Excel", {"№", "Літри", "мм"}, "Speichern",
     "Abbrechen"},
};

std::string Plain(const QString& caption) { return QString(caption).remove(u'&').toStdString(); }

// Every control's place and size, by name.
std::map<QString, QRect> Geometries(const TForm2& window) {
  std::map<QString, QRect> geometries;
  for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow())
      geometries[child->objectName()] = child->geometry();
  return geometries;
}

class TranslatedWindowTest : public ::testing::TestWithParam<TLanguageCase> {
protected:
  void SetUp() override {
    CavityProfile = {};
    DrawScale = 3.0;
    // The layout as drawn, with no catalogue loaded.
    OriginalLayout = Geometries(TForm2(platform::UserDecimalSeparator()));
    Translations = std::make_unique<platform::TTranslations>(GetParam().UiLanguages);
    Window = std::make_unique<TForm2>(platform::UserDecimalSeparator());
    Window->show();
    QCoreApplication::processEvents();
  }

  testing::TReportRecorder Recorder;
  std::map<QString, QRect> OriginalLayout;
  std::unique_ptr<platform::TTranslations> Translations;
  std::unique_ptr<TForm2> Window; // built with the translations, gone before them
};

TEST_P(TranslatedWindowTest, EveryCaptionIsInTheLanguage) {
  const TLanguageCase& c = GetParam();
  const QLabel* labels[] = {Window->Label1, Window->Label2, Window->Label3, Window->Label4,
                            Window->Label5, Window->Label6, Window->Label7};
  for (std::size_t i = 0; i < std::size(labels); ++i)
    EXPECT_EQ(labels[i]->text().toStdString(), c.Labels[i]) << labels[i]->objectName().toStdString();
  EXPECT_EQ(Window->Button1->text().toStdString(), c.Button);
  for (int column = 0; column < TareColumnCount; ++column)
    EXPECT_EQ(Window->sg_tare1->Cells().Cell(column, 0), c.Header[static_cast<std::size_t>(column)]);

  // Never translated: the caption, the defaults and what the program computes.
  EXPECT_EQ(Window->windowTitle(), "Form2");
  EXPECT_EQ(Window->Edit1->text(), "600");
  EXPECT_EQ(Window->Edit4->text(), "2,5");
  EXPECT_EQ(Window->Edit5->text(), "44,522");
  EXPECT_TRUE(Recorder.Reports.empty());
}

TEST_P(TranslatedWindowTest, EveryLabelFitsBeforeItsFieldAndNothingMoves) {
  const struct {
    const QLabel* Label;
    const QWidget* Field;
    bool Beside; // else above it, as wide as it at most
  } pairs[] = {{Window->Label1, Window->Edit1, true},      {Window->Label2, Window->Edit2, true},
               {Window->Label3, Window->Edit3, true},      {Window->Label6, Window->Edit4, true},
               {Window->Label7, Window->Edit5, true},      {Window->Label4, Window->ScrollBar1, false},
               {Window->Label5, Window->ScrollBar2, false}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.Label->objectName().toStdString());
    // The label sizes itself to its text at the window's font.
    EXPECT_GE(p.Label->width(), QFontMetrics(p.Label->font()).horizontalAdvance(p.Label->text()));
    const int end = p.Label->x() + p.Label->width();
    if (p.Beside)
      EXPECT_LE(end, p.Field->x()) << "the label runs into its field";
    else
      EXPECT_LE(end, p.Field->x() + p.Field->width()) << "the label runs past its slider";
  }

  // Only the labels' widths follow the text.
  for (const auto& [name, geometry] : Geometries(*Window)) {
    SCOPED_TRACE(name.toStdString());
    const QRect& original = OriginalLayout.at(name);
    if (name.startsWith(u"Label"))
      EXPECT_EQ(QRect(geometry.topLeft(), QSize(original.width(), geometry.height())), original);
    else
      EXPECT_EQ(geometry, original);
  }
}

TEST_P(TranslatedWindowTest, TheSaveDialogSpeaksTheLanguageOfQtsCatalogue) {
  const TLanguageCase& c = GetParam();
  std::string save;
  std::string cancel;
  QTimer::singleShot(0, Window.get(), [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    const auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
    if (buttons && buttons->button(QDialogButtonBox::Save) && buttons->button(QDialogButtonBox::Cancel)) {
      save = Plain(buttons->button(QDialogButtonBox::Save)->text());
      cancel = Plain(buttons->button(QDialogButtonBox::Cancel)->text());
    }
    if (dialog)
      dialog->reject();
  });
  QTest::mouseClick(Window->Button1, Qt::LeftButton);
  EXPECT_EQ(save, c.Save);
  EXPECT_EQ(cancel, c.Cancel);
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedWindowTest, ::testing::ValuesIn(Languages),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace torotare::window
