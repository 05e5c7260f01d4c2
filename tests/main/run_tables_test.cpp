// Every table a run makes, in every pair of units, from the window and from
// the command line alike: the tables dialog's header and cells are what
// `torotare-table` prints for the same settings, a level sender's device
// forms are its --points-format, and the files saved from the dialog (CSV,
// JSON, .xlsx, .xls) hold what the command line's own files hold, read as
// content (check_table_files.py: parsed JSON, unzipped XML parts, the .xls
// cells), where the command line writes such a file, and otherwise the
// cells it prints.

#include "export/excel_protocol.h"
#include "export/spreadsheet_server.h"
#include "command_line.h"
#include "modal_hands.h"
#include "tests/export/automation_registration.h"
#include "window_fixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace torotare::window {
namespace {

using testing::TModalHands;

using TOutput = testing::TCommandLineRun;

TOutput CommandLine(const QStringList& arguments) { return testing::RunCommandLine(arguments, 120000); }

constexpr const char* LengthUnits[] = {"mm", "cm", "in"};
constexpr const char* VolumeUnits[] = {"l", "m3", "usgal", "impgal"};
constexpr const char* PointForms[] = {"csv", "victron", "esphome", "node-red", "json"};

// A table of the run and what gives it: the dialog's tab, the settings the
// window keeps for it (in mm), the command line's options for the same (in
// the length unit: 2.54 mm is 0.254 cm and 0.1 in, 127 mm is 12.7 cm and 5
// in, all exact in each unit), and whether --output saves it.
struct TCase {
  const char* Name;
  const char* Tab;
  std::vector<std::pair<const char*, double>> Settings;
  std::function<QStringList(int length)> Options;
  bool CommandLineWorkbook;
};

QString InLength(double mm, int length) {
  const double perUnit[] = {1, 10, 25.4};
  return QString::number(mm / perUnit[length]).replace('.', ',');
}

const TCase Cases[] = {
    {"tare", "TareTab", {}, [](int) { return QStringList{}; }, true},
    {"uncertainty",
     "TareTab",
     {{"certificate/tolOuter", 2.54}, {"certificate/tolHeight", 2.54}},
     [](int length) { return QStringList{"--tol-outer", InLength(2.54, length), "--tol-height", InLength(2.54, length)}; },
     true},
    {"by_volume", "ByVolumeTab", {}, [](int) { return QStringList{"--volume-step", "10"}; }, true},
    {"gauge", "GaugeTab", {}, [](int) { return QStringList{"--gauge", "4"}; }, false},
    {"points", "PointsTab", {}, [](int) { return QStringList{"--points", "9"}; }, false},
    {"float", "FloatTab", {{"mounting/floatArm", 127}}, [](int length) { return QStringList{"--float-arm", InLength(127, length)}; }, false},
    {"stop_valve", "StopValveTab", {}, [](int) { return QStringList{"--tilt-range", "10"}; }, true},
};

void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

class RunTablesTest : public testing::WindowTest, public ::testing::WithParamInterface<TCase> {
protected:
  void SetUp() override {
    QSettings store("torotare", "torotare");
    store.clear();
    for (const auto& [key, value] : GetParam().Settings)
      store.setValue(key, value);
    store.sync();
    WindowTest::SetUp();
    Show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }

  // The program's spreadsheet server, for the tare table saved as the window exports its grid.
  const xls::testing::TScopedRegistration Server{std::string(xls::SpreadsheetProgId), [](xls::DispatchRef& object) {
                                                   object = xls::CreateSpreadsheetApplication(",");
                                                   return xls::S_OK;
                                                 }};
};

// The table a view shows, as the command line prints a table: the header and
// each row, tab-separated.
QByteArray ShownText(const QAbstractItemModel& model) {
  QStringList lines;
  QStringList header;
  for (int column = 0; column < model.columnCount(); ++column)
    header << model.headerData(column, Qt::Horizontal).toString();
  lines << header.join('\t');
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
      cells << model.data(model.index(row, column)).toString();
    lines << cells.join('\t');
  }
  return (lines.join('\n') + '\n').toUtf8();
}

QString UnitsName(int length, int volume) {
  return QString::fromLatin1(LengthUnits[length]) + '-' + QString::fromLatin1(VolumeUnits[volume]);
}

TEST_P(RunTablesTest, TheWindowsTablesAndFilesAreTheCommandLines) {
  const TCase& c = GetParam();
  QTemporaryDir folder;
  const QString window = folder.filePath("window"), commandLine = folder.filePath("cli");
  ASSERT_TRUE(QDir().mkpath(window) && QDir().mkpath(commandLine));
  const QStringList extensions = {"csv", "json", "xlsx", "xls"};

  TModalHands hands;
  const auto page = [&](QDialog& dialog) { return dialog.findChild<QWidget*>(c.Tab); };
  const auto queueSave = [&](QDialog& dialog) {
    QMetaObject::invokeMethod(page(dialog)->findChild<QPushButton*>("SaveTable"), &QAbstractButton::click,
                              Qt::QueuedConnection);
  };
  // The dialog again once the file asked for last is saved: a dialog's
  // answer arrives while the one before it still closes.
  QString saved;
  const auto dialogAfterSave = [&saved](QWidget* widget) {
    return widget->objectName() == "GaugeTablesDialog" && (saved.isEmpty() || QFile::exists(saved));
  };
  for (int length = 0; length < 3; ++length)
    for (int volume = 0; volume < 4; ++volume) {
      const QString units = UnitsName(length, volume);
      const QStringList unitOptions = {"--length-unit", LengthUnits[length], "--volume-unit", VolumeUnits[volume]};
      hands.Then(dialogAfterSave, [&, length, volume, units, unitOptions](QWidget* widget) {
        QDialog& dialog = *qobject_cast<QDialog*>(widget);
        SCOPED_TRACE(units.toStdString());
        dialog.findChild<QComboBox*>("LengthUnit")->setCurrentIndex(length);
        dialog.findChild<QComboBox*>("VolumeUnit")->setCurrentIndex(volume);
        const TOutput printed = CommandLine(unitOptions + c.Options(length));
        ASSERT_EQ(printed.Status, 0) << printed.Error.toStdString();
        QByteArray expected = printed.Out;
        // The points' table, without the line of its largest error.
        if (std::string(c.Name) == "points")
          expected = expected.left(expected.lastIndexOf('\n', expected.size() - 2) + 1);
        EXPECT_EQ(ShownText(*page(dialog)->findChild<QTableView*>("Table")->model()).toStdString(),
                  expected.toStdString());
        if (std::string(c.Name) == "points")
          for (int form = 0; form < static_cast<int>(std::size(PointForms)); ++form) {
            SCOPED_TRACE(PointForms[form]);
            dialog.findChild<QComboBox*>("PointFormat")->setCurrentIndex(form);
            QGuiApplication::clipboard()->clear();
            dialog.findChild<QPushButton*>("CopyDeviceText")->click();
            const TOutput device = CommandLine(unitOptions + c.Options(length) + QStringList{"--points-format", PointForms[form]});
            if (device.Status == 0) {
              EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), device.Out.toStdString());
            } else {
              // A form the device cannot take: the same reason from both.
              EXPECT_EQ("torotare-table: " + dialog.findChild<QPlainTextEdit*>("DeviceText")->toPlainText() + "\n",
                        device.Error);
            }
          }
        queueSave(dialog);
      });
      for (qsizetype i = 0; i < extensions.size(); ++i) {
        const QString path = window + '/' + units + '.' + extensions[i];
        hands.Then([&saved, path](QWidget* widget) {
          saved = path;
          return qobject_cast<QFileDialog*>(widget) != nullptr;
        }, [path](QWidget* widget) {
          auto& dialog = *qobject_cast<QFileDialog*>(widget);
          dialog.findChild<QLineEdit*>("fileNameEdit")->setText(path);
          QMetaObject::invokeMethod(&dialog, &QDialog::accept, Qt::QueuedConnection);
        });
        if (i + 1 < extensions.size())
          hands.Then(dialogAfterSave, [&](QWidget* widget) { queueSave(*qobject_cast<QDialog*>(widget)); });
      }
    }
  hands.Then(dialogAfterSave, [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); });
  QTest::keyClick(Window->windowHandle(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_TRUE(hands.Done());
  EXPECT_TRUE(Recorder.Reports.empty());

  // The command line's own files of the same settings, and what it prints,
  // for the checker to read beside the window's.
  QJsonArray manifest;
  const bool points = std::string(c.Name) == "points";
  for (int length = 0; length < 3; ++length)
    for (int volume = 0; volume < 4; ++volume) {
      const QString units = UnitsName(length, volume);
      const QStringList options =
          QStringList{"--length-unit", LengthUnits[length], "--volume-unit", VolumeUnits[volume]} + c.Options(length);
      for (const QString& extension : {QStringLiteral("csv"), QStringLiteral("json")}) {
        const QStringList format = points ? QStringList{"--points-format", extension}
                                          : QStringList{"--format", extension};
        const TOutput output = CommandLine(options + format);
        ASSERT_EQ(output.Status, 0) << output.Error.toStdString();
        QFile file(commandLine + '/' + units + '.' + extension);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(output.Out) == output.Out.size());
      }
      for (const QString& extension : {QStringLiteral("xlsx"), QStringLiteral("xls")}) {
        QJsonObject entry{{"window", window + '/' + units + '.' + extension},
                          {"printed_csv", commandLine + '/' + units + ".csv"}};
        if (c.CommandLineWorkbook) {
          const QString path = commandLine + '/' + units + '.' + extension;
          const TOutput output = CommandLine(options + QStringList{"--output", path});
          ASSERT_EQ(output.Status, 0) << output.Error.toStdString();
          entry["cli"] = path;
        }
        manifest.append(entry);
      }
      for (const QString& extension : {QStringLiteral("csv"), QStringLiteral("json")})
        manifest.append(QJsonObject{{"window", window + '/' + units + '.' + extension},
                                    {"cli", commandLine + '/' + units + '.' + extension}});
    }
  const QString manifestPath = folder.filePath("manifest.json");
  QFile manifestFile(manifestPath);
  ASSERT_TRUE(manifestFile.open(QIODevice::WriteOnly));
  manifestFile.write(QJsonDocument(manifest).toJson());
  manifestFile.close();

  QProcess checker;
  checker.start("/usr/bin/python3", {TOROTARE_TABLE_FILES_CHECK, manifestPath});
  ASSERT_TRUE(checker.waitForFinished(120000));
  EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardOutput().toStdString()
                                   << checker.readAllStandardError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryTable, RunTablesTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace torotare::window
