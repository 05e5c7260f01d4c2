// The tank maker's tools beside the window, through real events: the
// context menu by mouse and keyboard, the shortcuts, and each tool's answer
// against the command line's for the same tank and settings.

#include "tools/tool_run.h"
#include "command_line.h"
#include "modal_hands.h"
#include "tests/report/pdf_tools.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

namespace torotare::window {
using namespace torotare::tools;
namespace {

using report::testing::PdfPageCount;
using report::testing::PdfText;
using testing::TModalHands;

// What `torotare-table` prints for `arguments`; its standard error too, for a refusal.
struct TRun {
  QString Out;
  QString Error;
  int Status = -1;
};

TRun CommandLine(const QStringList& arguments) {
  const testing::TCommandLineRun run = testing::RunCommandLine(arguments, 120000);
  return {QString::fromUtf8(run.Out), run.Error, run.Status};
}

QString Answer(const QStringList& arguments) {
  const TRun run = CommandLine(arguments);
  EXPECT_EQ(run.Status, 0) << run.Error.toStdString();
  return run.Out.trimmed();
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TankToolsTest : public testing::WindowTest {
protected:
  void SetUp() override {
    // Each test starts from the tools' defaults.
    QSettings("torotare", "torotare").clear();
    WindowTest::SetUp();
  }

  void ShowActive() {
    Show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }

  QMenu* Menu() const { return Window->findChild<QMenu*>("TankToolsMenu"); }
  QAction* Entry(const char* name) const { return Window->findChild<QAction*>(name); }
  template <class T = QWidget>
  T* Tool(const char* name) const {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == name && widget->isVisible())
        return qobject_cast<T*>(widget);
    return nullptr;
  }

  // A point of `widget` in the window's coordinates, for the window system's events.
  QPoint InWindow(QWidget* widget, QPoint at) const { return widget->mapTo(Window.get(), at); }

  QPoint CellCentre(int row, int column) const {
    TTareGrid& grid = *Window->sg_tare1;
    return InWindow(grid.viewport(), grid.visualRect(grid.model()->index(row, column)).center());
  }
};

TEST_F(TankToolsTest, TheMenuOpensByMouseOnBothPlacesAndByKeyboardOnTheTable) {
  ShowActive();
  QMenu* menu = Menu();
  ASSERT_NE(menu, nullptr);
  QWindow* window = Window->windowHandle();
  const struct {
    const char* Way;
    std::function<void()> Open;
  } ways[] = {
      {"a right click on the drawing",
       [&] { QTest::mouseClick(window, Qt::RightButton, {}, InWindow(Window->Image1, QPoint(150, 120))); }},
      {"a right click on the table", [&] { QTest::mouseClick(window, Qt::RightButton, {}, CellCentre(3, 1)); }},
      {"the Menu key on the focused table",
       [&] {
         Window->sg_tare1->setFocus();
         QTest::keyClick(window, Qt::Key_Menu);
       }},
      {"Shift+F10 on the focused table",
       [&] {
         Window->sg_tare1->setFocus();
         QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Way);
    way.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000));
  }
  // The Menu key elsewhere (a field) is the field's own business.
  Window->Edit1->setFocus();
  QTest::keyClick(window, Qt::Key_Menu);
  QTest::qWait(50);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_TRUE(Recorder.Reports.empty());
}

// Each entry shows its shortcut; Ctrl+C and Ctrl+P keep theirs. The tools'
// shortcuts work with a field focused and leave its text alone.
TEST_F(TankToolsTest, EveryEntryShowsItsShortcutAndTheShortcutsWorkFromAField) {
  ShowActive();
  const struct {
    const char* Entry;
    const char* Text;
    QKeySequence Keys;
    const char* Tool; // the window it opens; none for copy and print
  } entries[] = {
      {"LevelVolumeEntry", "&Уровень и объём…", QKeySequence("Ctrl+L"), "LevelVolumeTool"},
      {"CertificateEntry", "&Сертификат…", QKeySequence("Ctrl+Shift+P"), "CertificateDialog"},
      {"CurveEntry", "Градуировочная &кривая…", QKeySequence("Ctrl+R"), "CurveDialog"},
      {"GaugeTablesEntry", "&Таблицы датчиков уровня…", QKeySequence("Ctrl+G"), "GaugeTablesDialog"},
      {"MountingEntry", "Установка и поп&лавок…", QKeySequence("Ctrl+M"), "MountingDialog"},
      {"ProductLineEntry", "&Модельный ряд…", QKeySequence("Ctrl+B"), "ProductLineTool"},
      {"CopyTableEntry", "К&опировать таблицу", QKeySequence(QKeySequence::Copy), nullptr},
      {"PrintEntry", "&Печать…", QKeySequence(QKeySequence::Print), nullptr},
  };
  QList<QAction*> shown;
  for (QAction* action : Menu()->actions())
    if (!action->isSeparator())
      shown << action;
  ASSERT_EQ(shown.size(), static_cast<qsizetype>(std::size(entries)));
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    const auto& e = entries[i];
    SCOPED_TRACE(e.Entry);
    QAction* action = shown[static_cast<qsizetype>(i)];
    EXPECT_EQ(action->objectName(), e.Entry);
    EXPECT_EQ(action->text(), QString::fromUtf8(e.Text));
    EXPECT_EQ(action->shortcut(), e.Keys);
    if (!e.Tool)
      continue;
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Window->Edit1->setFocus();
    bool opened = false;
    TModalHands hands;
    hands.Then([&](QWidget* w) { return w->objectName() == e.Tool; },
               [&](QWidget* w) {
                 opened = true;
                 QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
               });
    const QKeyCombination keys = e.Keys[0];
    QTest::keyClick(Window->windowHandle(), keys.key(), keys.keyboardModifiers());
    if (QWidget* tool = Tool(e.Tool); tool && !tool->isModal()) {
      opened = true;
      tool->close();
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(Window->Edit1->text(), "600");
  }
  EXPECT_TRUE(Recorder.Reports.empty());
}

// Typed in the tool window, each lookup gives what the command line prints
// for the same tank, and again after the main window's inputs change; a
// request the tank cannot answer shows the command line's message.
TEST_F(TankToolsTest, LookupsEqualTheCommandLinesAlsoAfterTheInputsChange) {
  ShowActive();
  // Opened from the menu by keyboard, as a user without a mouse does.
  Window->sg_tare1->setFocus();
  QTest::keyClick(Window->windowHandle(), Qt::Key_Menu);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, 2000));
  QTest::keyClick(Menu(), Qt::Key_Down);
  QTest::keyClick(Menu(), Qt::Key_Return);
  auto* tool = Tool<QDialog>("LevelVolumeTool");
  ASSERT_NE(tool, nullptr);
  const auto field = [&](const char* name) { return tool->findChild<QLineEdit*>(name); };
  QTest::keyClicks(field("LevelInput"), "150");
  QTest::keyClicks(field("LitresInput"), "20");
  QTest::keyClicks(field("PercentInput"), "80");

  const struct {
    const char* Tank;
    QStringList Options; // the tank's, for the command line
    const char* Outer;   // typed into the window
  } tanks[] = {
      {"the default tank", {}, nullptr},
      {"an outer diameter of 650 mm", {"--outer", "650"}, "650"},
  };
  for (const auto& t : tanks) {
    SCOPED_TRACE(t.Tank);
    if (t.Outer) {
      Window->Edit1->selectAll();
      QTest::keyClicks(Window->Edit1, t.Outer);
      ASSERT_EQ(Window->Edit1->text(), t.Outer);
    }
    EXPECT_EQ(field("LitresAtLevel")->text(), Answer(t.Options + QStringList{"--volume-at", "150"}));
    EXPECT_EQ(field("LevelForLitres")->text(), Answer(t.Options + QStringList{"--level-for", "20"}));
    EXPECT_EQ(field("LevelForPercent")->text(), Answer(t.Options + QStringList{"--level-for-percent", "80"}));
    EXPECT_EQ(field("FillLimitLevel")->text(), Answer(t.Options + QStringList{"--level-for-percent", "80"}));
  }

  field("LevelInput")->selectAll();
  QTest::keyClicks(field("LevelInput"), "1000");
  const TRun refused = CommandLine({"--outer", "650", "--volume-at", "1000"});
  EXPECT_EQ(refused.Status, 1);
  const auto* error = field("LevelInput")->parentWidget()->findChild<QLabel*>("ErrorLine");
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ("torotare-table: " + error->text() + "\n", refused.Error);
  EXPECT_TRUE(field("LitresAtLevel")->text().isEmpty());
  EXPECT_TRUE(Recorder.Reports.empty());
  tool->close();
}

// A value the window refused was reported once; the tool window says so
// quietly and answers nothing, and an entry that makes something of the tank
// reports the refusal again, once, as Ctrl+P does, and opens nothing.
TEST_F(TankToolsTest, ARefusedValueIsReportedOnceAndTheToolWindowWaitsQuietly) {
  ShowActive();
  QTest::keyClick(Window->windowHandle(), Qt::Key_L, Qt::ControlModifier);
  auto* tool = Tool<QDialog>("LevelVolumeTool");
  ASSERT_NE(tool, nullptr);
  QTest::keyClicks(tool->findChild<QLineEdit*>("LevelInput"), "100");
  ASSERT_FALSE(tool->findChild<QLineEdit*>("LitresAtLevel")->text().isEmpty());

  Window->Edit3->setText("");
  ASSERT_EQ(Recorder.Reports.size(), 1u);
  const testing::TReport refusal = Recorder.Reports[0];
  EXPECT_TRUE(tool->findChild<QLineEdit*>("LitresAtLevel")->text().isEmpty());

  // The report gives the keyboard back to the tool window, which had it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  Recorder.Reports.clear();
  bool opened = false;
  TModalHands hands;
  hands.Then([](QWidget* w) { return w->objectName() == "CertificateDialog"; },
             [&](QWidget* w) {
               opened = true;
               QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
             });
  QTest::keyClick(Window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::qWait(50);
  EXPECT_FALSE(opened);
  EXPECT_EQ(Recorder.Reports, std::vector{refusal});

  Window->Edit3->setText("202");
  EXPECT_EQ(tool->findChild<QLineEdit*>("LitresAtLevel")->text(), Answer({"--volume-at", "100"}));
  tool->close();
}

// The certificate saved from the dialog is the one `torotare-table --pdf`
// writes with the same settings: the same text and pages. The settings come
// back in the next run's dialog.
TEST_F(TankToolsTest, TheCertificateSavedFromTheDialogEqualsTheCommandLinesAndItsSettingsStay) {
  ShowActive();
  QTemporaryDir folder;
  const QString saved = folder.filePath("dialog.pdf");
  const QString serial = QStringLiteral("ТК-650/42");
  TModalHands hands;
  hands
      .On<QDialog>("CertificateDialog",
                   [&](QDialog& dialog) {
                     dialog.findChild<QLineEdit*>("Serial")->setText(serial);
                     dialog.findChild<QLineEdit*>("FillLimit")->setText("85");
                     // Tolerances (in mm, as their fields say), the shell at
                     // 35 °C and US gallons: the uncertainty's column, the
                     // calibration's lines, another unit.
                     dialog.findChild<QLineEdit*>("TolOuter")->setText("1");
                     dialog.findChild<QLineEdit*>("TolHeight")->setText("2");
                     dialog.findChild<QLineEdit*>("Temperature")->setText("35");
                     dialog.findChild<QComboBox*>("VolumeUnit")->setCurrentIndex(2);
                     EXPECT_TRUE(dialog.findChild<QPushButton*>("SavePdf")->isEnabled());
                     // Enter saves: the dialog's default button.
                     QLineEdit* field = dialog.findChild<QLineEdit*>("FillLimit");
                     QMetaObject::invokeMethod(field, [field] { QTest::keyClick(field, Qt::Key_Return); },
                                               Qt::QueuedConnection);
                   })
      .ChooseFile(saved)
      .On<QDialog>("CertificateDialog", [](QDialog& dialog) {
        // The preview shows page 1 of the certificate.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return dialog.findChild<QLabel*>("PageCount")->text() == QStringLiteral("Страница 1 из 2"); }, 5000));
        QTest::keyClick(&dialog, Qt::Key_Escape);
      });
  QTest::keyClick(Window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(hands.Done());
  ASSERT_TRUE(QFile::exists(saved));

  const QString expected = folder.filePath("command-line.pdf");
  Answer({"--pdf", expected, "--serial", serial, "--fill-limit", "85", "--tol-outer", "1", "--tol-height", "2",
          "--temperature", "35", "--volume-unit", "usgal"});
  EXPECT_EQ(PdfPageCount(saved), PdfPageCount(expected));
  EXPECT_EQ(PdfText(saved), PdfText(expected));
  EXPECT_TRUE(PdfText(saved).contains(serial));
  EXPECT_TRUE(Recorder.Reports.empty());

  // A new run: the dialog opens with them.
  Window.reset();
  Window = std::make_unique<TForm2>(platform::UserDecimalSeparator());
  ShowActive();
  QString serialShown, fillShown;
  TModalHands next;
  next.On<QDialog>("CertificateDialog", [&](QDialog& dialog) {
    serialShown = dialog.findChild<QLineEdit*>("Serial")->text();
    fillShown = dialog.findChild<QLineEdit*>("FillLimit")->text();
    QMetaObject::invokeMethod(&dialog, "reject", Qt::QueuedConnection);
  });
  QTest::keyClick(Window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(serialShown, serial);
  EXPECT_EQ(fillShown, "85");
}

// A field of the dialog that does not read is named in the dialog, which
// saves nothing and reports nothing.
TEST_F(TankToolsTest, ACertificateFieldThatDoesNotReadIsNamedInTheDialog) {
  ShowActive();
  QString error;
  bool saveEnabled = true;
  TModalHands hands;
  hands.On<QDialog>("CertificateDialog", [&](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("FillLimit")->setText("8x");
    error = dialog.findChild<QLabel*>("ErrorLine")->text();
    saveEnabled = dialog.findChild<QPushButton*>("SavePdf")->isEnabled();
    QMetaObject::invokeMethod(&dialog, "reject", Qt::QueuedConnection);
  });
  QTest::keyClick(Window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(error, QStringLiteral("Предел наполнения: '8x' is not a valid floating point value"));
  EXPECT_FALSE(saveEnabled);
  EXPECT_TRUE(Recorder.Reports.empty());
}

// A float arm and a stop height kept in the settings ask for no pages: a
// certificate of a warm tank is saved as `--temperature 35 --pdf` writes it.
// Asked for in the dialog, their pages are refused beside the temperature,
// each with its reason; without it, the float's pages are those of
// `--float-arm 95 --pdf`.
TEST_F(TankToolsTest, AStoredFloatArmOrStopHeightAsksForNoPagesUntilThePagesAreAsked) {
  {
    QSettings store("torotare", "torotare");
    store.setValue("mounting/floatArm", 95);
    store.setValue("mounting/stopHeight", 150);
    store.setValue("certificate/temperature", 35);
  }
  Window.reset();
  Window = std::make_unique<TForm2>(platform::UserDecimalSeparator());
  ShowActive();
  QTemporaryDir folder;
  const QString warm = folder.filePath("warm.pdf"), floatPages = folder.filePath("float.pdf");
  TModalHands hands;
  const auto save = [](QDialog& dialog) {
    QMetaObject::invokeMethod(dialog.findChild<QPushButton*>("SavePdf"), &QAbstractButton::click,
                              Qt::QueuedConnection);
  };
  hands
      .On<QDialog>("CertificateDialog",
                   [&](QDialog& dialog) {
                     auto* error = dialog.findChild<QLabel*>("ErrorLine");
                     auto* saveButton = dialog.findChild<QPushButton*>("SavePdf");
                     EXPECT_TRUE(saveButton->isEnabled()) << error->text().toStdString();
                     EXPECT_FALSE(error->isVisible());
                     const struct {
                       const char* Box;
                       const char* Named;
                     } pages[] = {{"FloatPages", "поплавка"}, {"StopValvePage", "запорного клапана"}};
                     for (const auto& page : pages) {
                       SCOPED_TRACE(page.Box);
                       auto* box = dialog.findChild<QCheckBox*>(page.Box);
                       ASSERT_TRUE(box->isEnabled());
                       box->setChecked(true);
                       EXPECT_FALSE(saveButton->isEnabled());
                       EXPECT_TRUE(error->text().contains(QString::fromUtf8(page.Named))) << error->text().toStdString();
                       box->setChecked(false);
                       EXPECT_TRUE(saveButton->isEnabled());
                     }
                     save(dialog);
                   })
      .ChooseFile(warm)
      .On<QDialog>("CertificateDialog",
                   [&](QDialog& dialog) {
                     dialog.findChild<QLineEdit*>("Temperature")->clear();
                     dialog.findChild<QCheckBox*>("FloatPages")->setChecked(true);
                     EXPECT_TRUE(dialog.findChild<QPushButton*>("SavePdf")->isEnabled());
                     save(dialog);
                   })
      .ChooseFile(floatPages)
      .On<QDialog>("CertificateDialog", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  QTest::keyClick(Window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(hands.Done());

  const QString warmExpected = folder.filePath("cli-warm.pdf"), floatExpected = folder.filePath("cli-float.pdf");
  Answer({"--temperature", "35", "--pdf", warmExpected});
  EXPECT_EQ(PdfText(warm), PdfText(warmExpected));
  Answer({"--float-arm", "95", "--pdf", floatExpected});
  EXPECT_EQ(PdfPageCount(floatPages), PdfPageCount(floatExpected));
  EXPECT_EQ(PdfText(floatPages), PdfText(floatExpected));
  EXPECT_GT(PdfPageCount(floatPages), PdfPageCount(warm)) << "the float's pages";
  EXPECT_TRUE(Recorder.Reports.empty());
}

// The water-draw file is read once for each change of it, however many
// times the certificate's fields change meanwhile: the file system tells
// each opening of the file.
TEST_F(TankToolsTest, TheWaterDrawFileIsReadOncePerChange) {
  QTemporaryDir folder;
  const QString draw = folder.filePath("draw.csv");
  {
    // A laboratory's fill of the default tank, in the decimal comma's notation.
    QFile file(draw);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("level;litres\n0;0\n10;1,2913\n30;5,3616\n50;10,3244\n70;15,5150\n90;20,7096\n110;25,9052\n"
               "130;31,0998\n150;36,2670\n170;41,0518\n");
  }
  QSettings("torotare", "torotare").setValue("certificate/waterDraw", draw);
  Window.reset();
  Window = std::make_unique<TForm2>(platform::UserDecimalSeparator());
  ShowActive();

  const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watcher, 0);
  ASSERT_GE(inotify_add_watch(watcher, QFile::encodeName(draw).constData(), IN_OPEN), 0);
  const auto opened = [watcher] {
    int count = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(watcher, events, sizeof events)) > 0;)
      for (char* at = events; at < events + got; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
        count += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0;
    return count;
  };
  std::vector<int> reads;
  TModalHands hands;
  hands.On<QDialog>("CertificateDialog", [&](QDialog& dialog) {
    reads.push_back(opened()); // the dialog's first certificate
    QTest::keyClicks(dialog.findChild<QLineEdit*>("Serial"), "TK-650/42");
    dialog.findChild<QLineEdit*>("FillLimit")->setText("85");
    reads.push_back(opened());
    // The same file written again: read again, once.
    QFile file(draw);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("190;44,6150\n");
    file.close();
    (void)opened(); // the test's own opening
    QTest::keyClicks(dialog.findChild<QLineEdit*>("Serial"), "-B");
    reads.push_back(opened());
    EXPECT_TRUE(dialog.findChild<QPushButton*>("SavePdf")->isEnabled())
        << dialog.findChild<QLabel*>("ErrorLine")->text().toStdString();
    QMetaObject::invokeMethod(&dialog, "reject", Qt::QueuedConnection);
  });
  QTest::keyClick(Window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(hands.Done());
  ::close(watcher);
  EXPECT_EQ(reads, (std::vector<int>{1, 0, 1})) << "readings at opening, after ten changes of the fields, after the file changed";
}

// The curve saved as PNG and as SVG: the pictures `--plot` writes.
TEST_F(TankToolsTest, TheCurveSavedAsPngAndSvgEqualsTheCommandLines) {
  ShowActive();
  QTemporaryDir folder;
  TModalHands hands;
  const auto save = [](QDialog& dialog) {
    QMetaObject::invokeMethod(dialog.findChild<QPushButton*>("SaveCurve"), &QAbstractButton::click,
                              Qt::QueuedConnection);
  };
  hands.On<QDialog>("CurveDialog", save)
      .ChooseFile(folder.filePath("curve.png"))
      .On<QDialog>("CurveDialog", save)
      .ChooseFile(folder.filePath("curve.svg"))
      .On<QDialog>("CurveDialog", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  QTest::keyClick(Window->windowHandle(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(hands.Done());
  for (const char* name : {"curve.png", "curve.svg"}) {
    SCOPED_TRACE(name);
    const QString expected = folder.filePath(QStringLiteral("cli-") + name);
    Answer({"--plot", expected});
    const QByteArray picture = Contents(folder.filePath(name));
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_EQ(picture, Contents(expected));
  }
  EXPECT_TRUE(Recorder.Reports.empty());
}

// The gauge table is `--gauge N`'s, copied as the command line prints it and
// saved as its CSV; the JSON reads back to the same numbers.
TEST_F(TankToolsTest, TheGaugeTableIsTheCommandLinesCopiedAndSaved) {
  ShowActive();
  QTemporaryDir folder;
  QString shown;
  TModalHands hands;
  const auto saveButton = [](QDialog& dialog) {
    return dialog.findChild<QWidget*>("GaugeTab")->findChild<QPushButton*>("SaveTable");
  };
  hands
      .On<QDialog>("GaugeTablesDialog",
                   [&](QDialog& dialog) {
                     dialog.findChild<QSpinBox*>("GaugeSteps")->setValue(8);
                     QGuiApplication::clipboard()->clear();
                     dialog.findChild<QWidget*>("GaugeTab")->findChild<QPushButton*>("CopyTable")->click();
                     shown = QGuiApplication::clipboard()->text();
                     QMetaObject::invokeMethod(saveButton(dialog), &QAbstractButton::click, Qt::QueuedConnection);
                   })
      .ChooseFile(folder.filePath("gauge.csv"))
      .On<QDialog>("GaugeTablesDialog",
                   [&](QDialog& dialog) {
                     QMetaObject::invokeMethod(saveButton(dialog), &QAbstractButton::click, Qt::QueuedConnection);
                   })
      .ChooseFile(folder.filePath("gauge.json"))
      .On<QDialog>("GaugeTablesDialog", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  QTest::keyClick(Window->windowHandle(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_TRUE(hands.Done());

  const QString printed = CommandLine({"--gauge", "8"}).Out;
  EXPECT_EQ(shown, printed);
  EXPECT_EQ(QString::fromUtf8(Contents(folder.filePath("gauge.csv"))),
            CommandLine({"--gauge", "8", "--format", "csv"}).Out);

  const QJsonObject json = QJsonDocument::fromJson(Contents(folder.filePath("gauge.json"))).object();
  const QJsonArray rows = json["rows"].toArray();
  const QStringList lines = printed.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), lines.size() - 1);
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QStringList cells = lines[i + 1].split('\t');
    const QJsonArray row = rows[i].toArray();
    ASSERT_EQ(row.size(), cells.size());
    for (qsizetype c = 0; c < row.size(); ++c)
      EXPECT_EQ(row[c].toDouble(), QString(cells[c]).replace(',', '.').toDouble()) << "row " << i << " column " << c;
  }
}

// The mounting dialog names a value the model refuses, in the user's
// notation, and stays open; a good one is kept for every tool.
TEST_F(TankToolsTest, TheMountingDialogNamesARefusedValueAndKeepsAGoodOne) {
  ShowActive();
  QString error;
  bool stillOpen = false;
  TModalHands hands;
  hands.On<QDialog>("MountingDialog", [&](QDialog& dialog) {
    auto* tilt = dialog.findChild<QLineEdit*>("Tilt");
    auto* gaugeAt = dialog.findChild<QLineEdit*>("GaugeAt");
    gaugeAt->setText("500");
    QTest::keyClick(tilt, Qt::Key_Return); // Enter is OK
    error = dialog.findChild<QLabel*>("ErrorLine")->text();
    stillOpen = dialog.isVisible();
    gaugeAt->clear();
    tilt->setText("2,5");
    QTest::keyClick(tilt, Qt::Key_Return);
  });
  QTest::keyClick(Window->windowHandle(), Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(hands.Done());
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(error.contains("500")) << error.toStdString();
  EXPECT_EQ(QSettings("torotare", "torotare").value("mounting/tilt").toDouble(), 2.5);
  EXPECT_TRUE(Recorder.Reports.empty());
}

// What the command line refuses together, the tools refuse too, each with
// its own reason in the window's language, before a file is read; what is
// only set asks for nothing.
TEST(ToolSettingsTogether, TheCommandLinesRefusalsHoldInTheWindow) {
  const auto refusal = [](const run::TRun& run) -> std::string {
    try {
      CheckRun(run);
    } catch (const Exception& e) {
      return e.GetMessage();
    }
    return {};
  };
  run::TRun tilted;
  tilted.WaterDrawPath = "/no/such/water-draw.csv";
  tilted.TiltDeg = 5;
  EXPECT_NE(refusal(tilted).find("наклон"), std::string::npos);

  run::TRun toleranced;
  toleranced.WaterDrawPath = tilted.WaterDrawPath;
  toleranced.TolWallMm = 0.2;
  EXPECT_NE(refusal(toleranced).find("Допуски"), std::string::npos);

  run::TRun warm;
  warm.TemperatureC = 35;
  warm.FloatArmMm = 95;
  warm.StopHeightMm = 150;
  EXPECT_EQ(refusal(warm), "") << "an arm and a stop height set ask for neither table";
  warm.Asked.FloatPages = true;
  EXPECT_NE(refusal(warm).find("поплавка"), std::string::npos);
  warm.Asked = {.StopValveTable = true};
  EXPECT_NE(refusal(warm).find("запорного клапана"), std::string::npos);
  // A tilt alone is the tank as mounted.
  run::TRun level;
  level.TiltDeg = 5;
  EXPECT_EQ(refusal(level), "");
}

} // namespace
} // namespace torotare::window
