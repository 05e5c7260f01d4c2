// The product line in the window, through real events: its file read into a
// table (a fault at its line and column, nothing written), a run of a
// thousand models with its progress while the main window goes on answering,
// Cancel keeping the old files byte for byte, and a finished run writing what
// the command line writes.

#include "command_line.h"
#include "person.h"
#include "tests/report/pdf_tools.h"
#include "window_fixture.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace torotare::window {
using namespace torotare::tools;
namespace {

using report::testing::PdfPageCount;
using report::testing::PdfText;

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

// `torotare-table` as a user under the same locale runs it.
QProcess::ExitStatus RunCommandLine(const QStringList& arguments, QString* error = nullptr) {
  const testing::TCommandLineRun run = testing::RunCommandLine(arguments);
  if (error)
    *error = run.Error;
  return run.Exit;
}

// A line of `count` models, each its own tank, with `;` between fields as
// the decimal comma asks.
QByteArray LineOf(int count) {
  QByteArray text = "model;outer;inner;height;wall;shape\n";
  for (int i = 0; i < count; ++i)
    text += QStringLiteral("Т-%1;%2;%3;%4;2,5;%5\n")
                .arg(i)
                .arg(600 + i % 50)
                .arg(160 + i % 20)
                .arg(202 + i % 30)
                .arg(50 + i % 100)
                .toUtf8();
  return text;
}

class ProductLineToolTest : public testing::WindowTest {
protected:
  void SetUp() override {
    QSettings("torotare", "torotare").clear();
    WindowTest::SetUp();
    Show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QTest::keyClick(Window->windowHandle(), Qt::Key_B, Qt::ControlModifier);
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "ProductLineTool" && widget->isVisible())
        Tool = widget;
    ASSERT_NE(Tool, nullptr);
  }

  void TearDown() override {
    if (Tool)
      Tool->close();
    WindowTest::TearDown();
  }

  template <class T>
  T* Part(const char* name) const {
    return Tool->findChild<T*>(name);
  }

  // Types the file's path and Enter, and waits for the reading to end.
  void Read(const QString& path) {
    auto* file = Part<QLineEdit>("LineFile");
    file->clear();
    QTest::keyClicks(file, path);
    QTest::keyClick(file, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Part<QPushButton>("CancelLine")->isEnabled(); }, 60000));
  }

  QAbstractItemModel* Models() const { return Part<QTableView>("LineModels")->model(); }
  QString Cell(int row, int column) const { return Models()->index(row, column).data().toString(); }

  QWidget* Tool = nullptr;
};

TEST_F(ProductLineToolTest, AFaultShowsAtItsLineAndColumnAndNothingCanBeWritten) {
  QTemporaryDir folder;
  const QString path = folder.filePath("models.csv");
  Write(path, "model;outer;inner;height;wall\nT-1;600;160;202;2,5\n\nT-2;650;200;220;3\nT-3;600;160;2,5x;2,5\n");
  Read(path);

  ASSERT_EQ(Models()->rowCount(), 3);
  EXPECT_EQ(Cell(0, 0), "2");
  EXPECT_EQ(Cell(1, 0), "4");
  EXPECT_EQ(Cell(1, 1), "T-2");
  // The fault's row: its line, and its message under the column to blame.
  EXPECT_EQ(Models()->headerData(4, Qt::Horizontal).toString(), "height");
  EXPECT_EQ(Cell(2, 0), "5");
  QString expected;
  RunCommandLine({"--batch", path}, &expected);
  const QString message = expected.trimmed().remove(QRegularExpression("^torotare-table: "));
  EXPECT_EQ(Cell(2, 4), message);
  EXPECT_EQ(Part<QTableView>("LineModels")->currentIndex(), Models()->index(2, 4));
  EXPECT_EQ(Tool->findChild<QLabel*>("ErrorLine")->text(), message);
  EXPECT_FALSE(Part<QPushButton>("RunLine")->isEnabled());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"models.csv"});
  EXPECT_TRUE(Recorder.Reports.empty());
}

// A thousand models with their certificates take seconds: the bar moves,
// the main window answers a click on a slider's arrow meanwhile, and Cancel
// leaves both old files byte for byte, with nothing of the run beside them.
TEST_F(ProductLineToolTest, AThousandModelsRunWithProgressTheWindowAnswersAndCancelKeepsTheOldFiles) {
  QTemporaryDir folder;
  const QString path = folder.filePath("line.csv");
  Write(path, LineOf(1000));
  const QByteArray oldWorkbook = "an older workbook", oldPdf = "%PDF-1.4 older certificates\n";
  Write(folder.filePath("line.xlsx"), oldWorkbook);
  Write(folder.filePath("line.pdf"), oldPdf);
  Read(path);
  ASSERT_EQ(Models()->rowCount(), 1000);
  EXPECT_EQ(Part<QLineEdit>("WorkbookPath")->text(), folder.filePath("line.xlsx"));
  EXPECT_EQ(Part<QLineEdit>("PdfPath")->text(), folder.filePath("line.pdf"));
  Part<QCheckBox>("WantPdf")->setChecked(true);

  auto* bar = Part<QProgressBar>("LineProgress");
  QTest::mouseClick(Part<QPushButton>("RunLine"), Qt::LeftButton);
  ASSERT_TRUE(Part<QPushButton>("CancelLine")->isEnabled()) << "the run ended before it could be watched";
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0; }, 30000));
  const int early = bar->value();
  EXPECT_TRUE(bar->isVisible());

  // The main window, meanwhile: a click on the shape's right arrow
  // recalculates at once.
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  const int shape = Window->ScrollBar1->value();
  const qsizetype fills = Fills->size();
  testing::TPerson person(Window.get());
  person.Click(testing::PartOf(Window->ScrollBar1, QStyle::SC_ScrollBarAddLine));
  EXPECT_EQ(Window->ScrollBar1->value(), shape + 1);
  EXPECT_GT(Fills->size(), fills);
  EXPECT_TRUE(Part<QPushButton>("CancelLine")->isEnabled()) << "the run ended before the click";

  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() > early; }, 30000)) << "the bar stands still";
  EXPECT_TRUE(Part<QPushButton>("CancelLine")->isEnabled()) << "the run ended before Cancel";
  QTest::mouseClick(Part<QPushButton>("CancelLine"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Part<QPushButton>("CancelLine")->isEnabled(); }, 30000));
  EXPECT_EQ(Part<QLabel>("LineStatus")->text(), QStringLiteral("Отменено: файлы остались как были."));
  EXPECT_EQ(Contents(folder.filePath("line.xlsx")), oldWorkbook);
  EXPECT_EQ(Contents(folder.filePath("line.pdf")), oldPdf);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"line.csv", "line.pdf", "line.xlsx"}));
  EXPECT_TRUE(Recorder.Reports.empty());
}

// A zip's bytes with the times of its entries cleared, the DOS time and
// date of each header and the Unix times of its extended-timestamp field: two
// workbooks written a second apart differ only there.
QByteArray WithoutZipTimes(QByteArray zip) {
  const auto u16 = [&](qsizetype at) {
    return static_cast<int>(static_cast<unsigned char>(zip[at])) |
           static_cast<int>(static_cast<unsigned char>(zip[at + 1])) << 8;
  };
  const auto clear = [&](const QByteArray& signature, int timeAt, int namesAt, int extraFrom) {
    for (qsizetype at = zip.indexOf(signature); at >= 0 && at + extraFrom <= zip.size();
         at = zip.indexOf(signature, at + 4)) {
      zip.replace(at + timeAt, 4, QByteArray(4, '\0'));
      qsizetype field = at + extraFrom + u16(at + namesAt);
      const qsizetype end = std::min(zip.size(), field + u16(at + namesAt + 2));
      while (field + 4 <= end) {
        const int size = u16(field + 2);
        if (u16(field) == 0x5455 && field + 4 + size <= end)
          zip.replace(field + 4, size, QByteArray(size, '\0'));
        field += 4 + size;
      }
    }
  };
  clear(QByteArray("PK\x03\x04", 4), 10, 26, 30); // each entry's own header
  clear(QByteArray("PK\x01\x02", 4), 12, 28, 46); // the central directory
  return zip;
}

// A run to its end writes the workbook and the certificates that
// `torotare-table --batch FILE --output --pdf` writes.
TEST_F(ProductLineToolTest, AFinishedRunWritesWhatTheCommandLineWrites) {
  QTemporaryDir folder;
  const QString path = folder.filePath("line.csv");
  Write(path, LineOf(3));
  Read(path);
  Part<QCheckBox>("WantPdf")->setChecked(true);
  QTest::keyClick(Part<QLineEdit>("PdfPath"), Qt::Key_Return); // Enter runs
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Part<QPushButton>("CancelLine")->isEnabled(); }, 60000));
  EXPECT_EQ(Part<QLabel>("LineStatus")->text(), QStringLiteral("Записано."));

  ASSERT_EQ(RunCommandLine({"--batch", path, "--output", folder.filePath("cli.xlsx"), "--pdf",
                            folder.filePath("cli.pdf")}),
            QProcess::NormalExit);
  EXPECT_EQ(WithoutZipTimes(Contents(folder.filePath("line.xlsx"))),
            WithoutZipTimes(Contents(folder.filePath("cli.xlsx"))));
  EXPECT_EQ(PdfPageCount(folder.filePath("line.pdf")), PdfPageCount(folder.filePath("cli.pdf")));
  // Word for word but for the date of issue, which is the next day's where
  // the two runs straddle midnight.
  const auto withoutDates = [](QString text) {
    return text.replace(QRegularExpression(QStringLiteral(R"(\b\d\d\.\d\d\.\d{4}\b)")), QStringLiteral("DATE"));
  };
  EXPECT_EQ(withoutDates(PdfText(folder.filePath("line.pdf"))), withoutDates(PdfText(folder.filePath("cli.pdf"))));
  EXPECT_TRUE(Recorder.Reports.empty());
}

} // namespace
} // namespace torotare::window
