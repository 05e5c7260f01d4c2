// The window's keyboard habits for the certificate and the table, through
// real key presses and mouse clicks, and the standard print dialog answered
// as a user answers it.

#include "main/certificate_print.h"
#include "tests/main/window_fixture.h"
#include "tests/report/pdf_tools.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace torotare::window {
namespace {

using report::testing::PdfPageCount;
using report::testing::PdfText;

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
}

// What the print dialog's "Print to File (PDF)" does to the printer.
TEST_F(ReportKeysTest, PrintsTheCertificateToAPdfFile) {
  Show();
  QTemporaryDir folder;
  const QString path = folder.filePath("printed.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  PrintWindowCertificate(*Window, printer);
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

// A field that is not a number is reported at once; no dialog opens.
TEST_F(ReportKeysTest, CtrlPWithABadInputReportsIt) {
  ShowActive();
  Window->Edit4->setText("2.5");
  // That report's box had the keyboard; the window takes it back after OK.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  Recorder.Reports.clear();
  // Looks for a dialog other than the report for as long as the key is handled.
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !qobject_cast<QMessageBox*>(modal)) {
      ADD_FAILURE() << "a dialog opened";
      modal->close();
    }
  });
  watch.start();
  QTest::keyClick(Window.get(), Qt::Key_P, Qt::ControlModifier);
  QTest::qWait(50);
  watch.stop();
  ASSERT_EQ(Recorder.Reports.size(), 1u);
  EXPECT_EQ(Recorder.Reports[0].Text, "'2.5' is not a valid floating point value.");
}

} // namespace
} // namespace torotare::window
