// The window's keyboard habits for the certificate and the table, through
// real key presses and mouse clicks, and the standard print dialog answered
// as a user answers it.

#include "tools/certificate_print.h"
#include "tests/main/window_fixture.h"
#include "tests/report/pdf_tools.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace torotare::window {
namespace {

using report::testing::PdfPageCount;
using report::testing::PdfText;

// A person at the print dialog: picks "Print to File (PDF)", types `path`
// and presses Print; asked whether to replace an existing file, answers
// `replace`; after a "No" backs out of the dialog. Report boxes are left to
// the fixture's recorder.
class TPrintToFilePerson : public QObject {
public:
  TPrintToFilePerson(QString path, bool replace) : Path(std::move(path)), Replace(replace) {
    Eyes.setInterval(10);
    QObject::connect(&Eyes, &QTimer::timeout, this, [this] { Look(); });
    Eyes.start();
  }

  bool DialogShown = false;
  bool Asked = false;

private:
  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
      if (Asked && !Replace)
        dialog->reject();
      if (DialogShown)
        return;
      DialogShown = true;
      auto* printers = dialog->findChild<QComboBox*>("printers");
      auto* fileName = dialog->findChild<QLineEdit*>("filename");
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
      if (!printers || !fileName || !print) {
        ADD_FAILURE() << "the dialog has no printer list, file name field or print button";
        dialog->reject();
        return;
      }
      // The file entry is the list's last, after any installed printers.
      printers->setCurrentIndex(printers->count() - 1);
      fileName->setText(Path);
      // The button, not accept(): the dialog checks the file as it is
      // pressed. Queued, so that the question it asks finds these eyes free.
      QMetaObject::invokeMethod(print, &QAbstractButton::click, Qt::QueuedConnection);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(QMessageBox::Yes)) {
      Asked = true;
      box->button(Replace ? QMessageBox::Yes : QMessageBox::No)->click();
    }
  }

  QString Path;
  bool Replace;
  QTimer Eyes;
};

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ReportKeysTest : public testing::WindowTest {
protected:
  void ShowActive() {
    Show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }

  void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = {}) {
    TTareGrid& grid = *Window->sg_tare1;
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    ASSERT_TRUE(grid.viewport()->rect().contains(cell)) << "row " << row << " is off screen";
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, cell.center());
  }

  QString Copied() {
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Window->sg_tare1, Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
  }

  // The text a spreadsheet pastes for grid rows `rows` and columns `columns`.
  QString Expected(std::vector<int> rows, std::vector<int> columns) const {
    QString text;
    for (int row : rows) {
      QStringList cells;
      for (int column : columns)
        cells << QString::fromStdString(Cell(column, row));
      text += cells.join('\t') + '\n';
    }
    return text;
  }

  // The certificate of the window's default tank, read back.
  void ExpectDefaultCertificate(const QString& path) {
    ASSERT_EQ(PdfPageCount(path), 2);
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Градуировочная таблица")));
    EXPECT_TRUE(text.contains(QStringLiteral("Полный объём: 44,522 л")));
    EXPECT_TRUE(text.contains(QStringLiteral("уровень 150,62 мм")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n41 44,522 197\n")));
  }
};

TEST_F(ReportKeysTest, CtrlCCopiesTheSelectedBlockUnderItsHeader) {
  ShowActive();
  // Litres and level of table rows 2 to 4: a click, then a shift-click.
  ClickCell(1, 1);
  ClickCell(3, 2, Qt::ShiftModifier);
  ASSERT_EQ(Cell(1, 2), "0,379") << "the grid shows the locale's decimal comma";
  EXPECT_EQ(Copied(), Expected({0, 2, 3, 4}, {1, 2}));

  // Ctrl-clicks pick cells apart: the rows and columns they span, the cells
  // between them left empty.
  ClickCell(0, 1);
  ClickCell(5, 2, Qt::ControlModifier);
  EXPECT_EQ(Copied(), "Литры\tмм\n0\t\n\t25\n");
}

TEST_F(ReportKeysTest, CtrlCWithNothingSelectedCopiesTheWholeTable) {
  ShowActive();
  Window->sg_tare1->setFocus();
  ASSERT_FALSE(Window->sg_tare1->selectionModel()->hasSelection());
  std::vector<int> rows;
  for (int row = 0; row < Window->sg_tare1->RowCount(); ++row)
    rows.push_back(row);
  ASSERT_EQ(rows.size(), 42u);
  EXPECT_EQ(Copied(), Expected(rows, {0, 1, 2}));

  // Ctrl+A selects every cell that can be selected, which leaves out the
  // fixed row numbers; the copy still has them, as without a selection.
  QTest::keyClick(Window->sg_tare1, Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(Window->sg_tare1->selectionModel()->hasSelection());
  EXPECT_EQ(Copied(), Expected(rows, {0, 1, 2}));
}

// A field holding a value the window refused leaves the old table on show:
// Ctrl+C then reports the refusal, as the recalculation did, once, and the
// clipboard keeps what it held.
TEST_F(ReportKeysTest, CtrlCWithARefusedInputReportsItAndCopiesNothing) {
  ShowActive();
  Window->Edit3->setText("10000000");
  ASSERT_EQ(Recorder.Reports.size(), 1u) << "the row limit";
  const testing::TReport refusal = Recorder.Reports[0];
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  Recorder.Reports.clear();
  QGuiApplication::clipboard()->setText("held before");
  QTest::keyClick(Window->sg_tare1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Recorder.Reports, std::vector{refusal});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "held before");

  // Back to a readable height, the copy is of the new table.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  Window->Edit3->setText("202");
  Recorder.Reports.clear();
  EXPECT_TRUE(Copied().startsWith("№\tЛитры\tмм\n1\t0\t0\n"));
  EXPECT_TRUE(Recorder.Reports.empty());
}

// What the print dialog's "Print to File (PDF)" does to the printer.
TEST_F(ReportKeysTest, PrintsTheCertificateToAPdfFile) {
  Show();
  QTemporaryDir folder;
  const QString path = folder.filePath("printed.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  tools::PrintCertificate(Window->CurrentTank().Tank, Window->Numbers().DecimalSeparator, printer);
  ExpectDefaultCertificate(path);
}

// Ctrl+P, the standard dialog, "Print to File (PDF)" and a file name, OK:
// no printer needs to be installed.
TEST_F(ReportKeysTest, CtrlPPrintsThroughTheStandardDialog) {
  ShowActive();
  QTemporaryDir folder;
  const QString path = folder.filePath("from-dialog.pdf");
  bool dialogShown = false;
  QTimer::singleShot(0, Window.get(), [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    dialogShown = dialog != nullptr;
    if (!dialog)
      return;
    auto* printers = dialog->findChild<QComboBox*>("printers");
    auto* fileName = dialog->findChild<QLineEdit*>("filename");
    if (!printers || !fileName) {
      ADD_FAILURE() << "the dialog has no printer list or file name field";
      dialog->reject();
      return;
    }
    // The file entry is the list's last, after any installed printers.
    printers->setCurrentIndex(printers->count() - 1);
    fileName->setText(path);
    dialog->accept();
  });
  QTest::keyClick(Window.get(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(dialogShown);
  ExpectDefaultCertificate(path);
  EXPECT_TRUE(Recorder.Reports.empty());
}

// A field the window refused is reported at once, with the recalculation's
// own message, and no dialog opens: a field that is not a number, and a
// height whose table would pass the row limit, which the model reads well
// and only the table refuses. A person stands ready to print onto an
// existing certificate, which stays as it was.
TEST_F(ReportKeysTest, CtrlPWithARefusedInputReportsItBeforeAnyDialog) {
  const struct {
    TEdit* Ui::TForm2::*Field;
    const char* Text;
    const char* Message;
  } cases[] = {
      {&TForm2::Edit4, "2.5", "'2.5' is not a valid floating point value."},
      {&TForm2::Edit3, "10000000", "The tare table would exceed 1000000 rows: the height is too large."},
  };
  ShowActive();
  QTemporaryDir folder;
  const QString path = folder.filePath("certificate.pdf");
  const QByteArray older = "%PDF-1.4 a certificate printed before\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
    }
    Recorder.Reports.clear();
    (Window.get()->*c.Field)->setText(c.Text);
    ASSERT_EQ(Recorder.Reports.size(), 1u);
    EXPECT_EQ(Recorder.Reports[0].Text, c.Message);
    // That report's box had the keyboard; the window takes it back after OK.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Recorder.Reports.clear();
    TPrintToFilePerson person(path, true);
    QTest::keyClick(Window.get(), Qt::Key_P, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_FALSE(person.DialogShown);
    ASSERT_EQ(Recorder.Reports.size(), 1u);
    EXPECT_EQ(Recorder.Reports[0].Text, c.Message);
    EXPECT_EQ(Contents(path), older);
    (Window.get()->*c.Field)->setText(c.Field == &TForm2::Edit4 ? "2,5" : "202");
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }
}

// Printing to a file replaces an existing one only with a complete
// certificate: a certificate that fails as it is painted (a tank the window
// shows but whose cavity holds nothing, so it has no fill limit) leaves the
// old file byte for byte, as does a "No" to the question before replacing
// it; no file of the printing is left beside it either way.
TEST_F(ReportKeysTest, PrintingOntoAnExistingFileReplacesItOnlyWithACompleteCertificate) {
  const struct {
    const char* Name;
    const char* Wall;
    bool Replace;
    const char* Report; // none when empty
    bool Replaced;
  } cases[] = {
      {"a complete certificate", "2,5", true, "", true},
      {"the question answered No", "2,5", false, "", false},
      {"a cavity that holds nothing", "200", true, "The cavity holds nothing.", false},
  };
  ShowActive();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir folder;
    const QString path = folder.filePath("certificate.pdf");
    const QByteArray older = "%PDF-1.4 a certificate printed before\n";
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
    }
    Window->Edit4->setText(c.Wall);
    // The closed print dialog leaves no window active on this platform.
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Recorder.Reports.clear();
    TPrintToFilePerson person(path, c.Replace);
    QTest::keyClick(Window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(person.DialogShown);
    EXPECT_TRUE(person.Asked);
    std::vector<std::string> reports;
    for (const testing::TReport& report : Recorder.Reports)
      reports.push_back(report.Text);
    EXPECT_EQ(reports, *c.Report ? std::vector<std::string>{c.Report} : std::vector<std::string>{});
    if (c.Replaced)
      ExpectDefaultCertificate(path);
    else
      EXPECT_EQ(Contents(path), older);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"certificate.pdf"});
  }
}

} // namespace
} // namespace torotare::window
