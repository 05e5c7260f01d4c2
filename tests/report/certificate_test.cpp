// The certificate read back as a user reads it: poppler's pdftotext, pdfinfo
// and pdffonts. The expected figures come from the model itself, so that the
// paper says what the grid and the command line say, digit for digit.

#include "model/errors.h"
#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "report/certificate.h"
#include "report/report_files.h"
#include "tests/report/pdf_tools.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace torotare::report {
namespace {

using testing::PdfFonts;
using testing::PdfPageCount;
using testing::PdfText;
using testing::PdfWords;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A certificate's run: the tank, its step in mm, the serial and the fill limit.
run::TRun RunOf(const TTank& tank, int stepMm, std::string serial, double fillPercent,
                const std::string& separator = ",") {
  run::TRun run;
  run.Tank = tank;
  run.Step = {TLengthUnit::Millimetre, stepMm};
  run.Serial = std::move(serial);
  run.FillLimitPercent = fillPercent;
  run.Numbers.DecimalSeparator = separator;
  run.Asked.Certificate = true;
  return run;
}

// The table's rows as the certificate's text gives them: "number litres level".
QStringList ModelRows(const run::TRun& input, const std::string& separator) {
  QStringList rows;
  TTareTable table(ProfileOf(input.Tank), static_cast<int>(input.Step.Quanta));
  while (!table.Done()) {
    const TTareRow row = table.Next();
    rows << Q(TareCellText(row, 0, separator) + " " + TareCellText(row, 1, separator) + " " +
              TareCellText(row, 2, separator));
  }
  return rows;
}

QStringList TableLines(const QString& text) {
  static const QRegularExpression row(R"(^\d+ -?[0-9.,E-]+ -?[0-9.,E-]+$)");
  QStringList lines;
  for (const QString& line : text.split('\n'))
    if (row.match(line).hasMatch())
      lines << line;
  return lines;
}

struct TCase {
  const char* Name;
  std::string Separator;
  std::string Outer, Height;
  int Step;
  std::string Serial;
  double FillPercent;
};

void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

class CertificateTest : public ::testing::TestWithParam<TCase> {
protected:
  QTemporaryDir Folder;
};

TEST_P(CertificateTest, StatesTheFiguresAndEveryRowInOrder) {
  const TCase& c = GetParam();
  TTankInputs texts = DefaultTankInputs(c.Separator);
  texts.OuterDiameter = c.Outer;
  texts.OverallHeight = c.Height;
  const run::TRun input = RunOf(ReadTank(texts, c.Separator), c.Step, c.Serial, c.FillPercent, c.Separator);
  const QString path = Folder.filePath("c.pdf");
  WriteCertificatePdf(path.toStdString(), run::TAssembly(input), {"15.12.2026"});

  const int pages = PdfPageCount(path);
  ASSERT_GE(pages, 2);
  const QString text = PdfText(path);
  // The heading, with the page's number, on every page.
  for (int page = 1; page <= pages; ++page) {
    const QString pageText = PdfText(path, page, page);
    EXPECT_TRUE(pageText.contains(CertificateTitle(c.Serial))) << "page " << page;
    EXPECT_TRUE(pageText.contains(QStringLiteral("стр. %1 из %2").arg(page).arg(pages))) << "page " << page;
  }
  if (!c.Serial.empty()) {
    EXPECT_TRUE(text.contains(Q(c.Serial)));
  }

  const TCavityProfile profile = ProfileOf(input.Tank);
  const QStringList rows = ModelRows(input, c.Separator);
  const QString total = rows.back().split(' ')[1];
  EXPECT_TRUE(text.contains(QStringLiteral("Полный объём: %1 л").arg(total)));
  const TFillLevel fill = FillLevelAtPercent(profile, c.FillPercent);
  EXPECT_TRUE(text.contains(QStringLiteral("Предел заполнения %1 %: уровень %2 мм, объём %3 л")
                                .arg(Q(FloatToStr(c.FillPercent, c.Separator)), Q(FloatToStr(fill.LevelMm, c.Separator)),
                                     Q(FloatToStr(fill.Litres, c.Separator)))))
      << text.left(2000).toStdString();
  EXPECT_TRUE(text.contains("Дата выдачи: 15.12.2026"));

  // Every row, whole and in order, on the pages after the first.
  EXPECT_EQ(TableLines(PdfText(path, 2)), rows);

  const auto fonts = PdfFonts(path);
  ASSERT_FALSE(fonts.empty());
  for (const auto& [name, embedded] : fonts)
    EXPECT_TRUE(embedded) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tanks, CertificateTest,
    ::testing::Values(
        // 41 rows on one page after the first; 44,522 l, the fill limit at 150,62 mm.
        TCase{"defaults_comma", ",", "600", "202", 5, "ТК-650/42", 80},
        TCase{"defaults_point_step_10", ".", "600", "202", 10, "", 80},
        // 1,000 rows: several pages of several blocks, the last page partly filled.
        TCase{"tall_tank", ",", "1200", "5005", 5, "Б-7", 85.5}),
    [](const auto& info) { return std::string(info.param.Name); });

// A product line: one PDF, one certificate per model, each on new pages with
// its own page numbers.
TEST(CertificateWriter, AppendsCertificatesOnOnePdf) {
  QTemporaryDir folder;
  const QString path = folder.filePath("line.pdf");
  const run::TRun small = RunOf(DefaultTank(), 5, "ТК-650", 80);
  run::TRun tall = small;
  tall.Serial = "ТК-900";
  tall.Tank = MakeTank(600, 160, 2005, 2.5L, 77, 80);
  int painted = 0;
  {
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&pdf);
    TCertificateWriter writer(painter, pdf, {"15.12.2026"});
    writer.Append(run::TAssembly(small));
    const int first = writer.PageCount();
    EXPECT_EQ(first, 2);
    writer.Append(run::TAssembly(tall));
    painted = writer.PageCount();
    EXPECT_GT(painted, first + 2);
  }
  ASSERT_EQ(PdfPageCount(path), painted);
  const QString third = PdfText(path, 3, 3);
  EXPECT_TRUE(third.contains(QStringLiteral("Градуировочная таблица № ТК-900")));
  EXPECT_TRUE(third.contains(QStringLiteral("стр. 1 из %1").arg(painted - 2)));
  EXPECT_EQ(TableLines(PdfText(path, 4)), ModelRows(tall, ","));
}

// Serials as a user's data brings them. The title shrinks, then wraps, so as
// to stay on the paper and clear of the page number, whatever the script.
TEST(CertificateTitleTest, StaysOnThePaperBesideThePageNumber) {
  const struct {
    const char* Name;
    std::string Serial;
    bool Ltr; // read back in the order typed
  } cases[] = {
      {"60 Cyrillic letters", "ТК6504200СЕРИЙНЫЙНОМЕРЦИСТЕРНЫПРОПАНБУТАНАБВГДЕЖЗИКЛМНОПРСТУ", true},
      {"32 characters", "ТК-650/42-2026-СЕРИЯ-Б-ПАРТИЯ-7", true},
      {"85 Latin characters", "TT-650-ROUNDED-TOROIDAL-LPG-TANK-FOR-SPARE-WHEEL-WELL-BATCH-2026-12-15-SERIES-B-NO-42", true},
      {"words", "Тороидальный баллон для сжиженного газа, модель ТК-650, партия 42 от 15 декабря 2026 года", true},
      {"combining marks", "Cafe\u0301-Е\u0308лка-И\u0306-a\u0308\u0323-650", true},
      {"right to left", "מיכל גז טורואידלי 650/42 דגם ב", false},
  };
  QTemporaryDir folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = folder.filePath("c.pdf");
    WriteCertificatePdf(path.toStdString(), run::TAssembly(RunOf(DefaultTank(), 5, c.Serial, 80)), {"15.12.2026"});
    for (const int page : {1, PdfPageCount(path)}) {
      SCOPED_TRACE(page);
      auto words = PdfWords(path, page);
      // The heading's words lie above the date's line; among them, the page
      // number is "стр. N из M".
      double dateTop = 0;
      for (const auto& word : words)
        if (word.Text == QStringLiteral("Дата")) {
          dateTop = word.Box.top();
          break;
        }
      ASSERT_GT(dateTop, 0);
      std::erase_if(words, [&](const auto& word) { return word.Box.bottom() > dateTop + 0.5; });
      std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
        return std::pair(std::lround(a.Box.top()), a.Box.left()) < std::pair(std::lround(b.Box.top()), b.Box.left());
      });
      const auto pageNumber = std::find_if(words.begin(), words.end(),
                                           [](const auto& word) { return word.Text == QStringLiteral("стр."); });
      ASSERT_LE(pageNumber + 4, words.end());
      QRectF number;
      for (auto it = pageNumber; it != pageNumber + 4; ++it)
        number |= it->Box;
      words.erase(pageNumber, pageNumber + 4);
      QString title;
      for (const auto& word : words) {
        title += word.Text;
        // A4's 595 points less the margins of 15 mm, 42.5 points.
        EXPECT_GE(word.Box.left(), 42) << word.Text.toStdString();
        EXPECT_LE(word.Box.right(), 553) << word.Text.toStdString() << " runs off the paper";
        EXPECT_FALSE(word.Box.intersects(number)) << word.Text.toStdString() << " runs into the page number";
      }
      if (c.Ltr) {
        QString typed = QStringLiteral("Градуировочная таблица № ") + Q(c.Serial);
        EXPECT_EQ(title.normalized(QString::NormalizationForm_C).toStdString(),
                  typed.remove(u' ').normalized(QString::NormalizationForm_C).toStdString());
      }
    }
  }
}

class CertificateFailureTest : public ::testing::Test {
protected:
  QTemporaryDir Folder;
  run::TRun Input = RunOf(DefaultTank(), 5, "", 80);
  TReportLocale Locale{"15.12.2026"};

  std::string PutOldFile() {
    const QString path = Folder.filePath("c.pdf");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the old certificate");
    return path.toStdString();
  }
  QByteArray Contents(const std::string& path) const {
    QFile file(Q(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  int Entries() const { return static_cast<int>(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size()); }
};

// A tank the model refuses costs the old file nothing and leaves no stray file.
TEST_F(CertificateFailureTest, RefusedTankKeepsTheOldFile) {
  const std::string path = PutOldFile();
  const struct {
    const char* Name;
    void (*Spoil)(run::TRun&);
  } cases[] = {
      {"inner larger than outer", [](run::TRun& in) { in.Tank = MakeTank(600, 700, 202, 2.5L, 77, 80); }},
      {"wall of more than half the height", [](run::TRun& in) { in.Tank = MakeTank(600, 160, 4, 2.5L, 77, 80); }},
      {"fill limit above 100 %", [](run::TRun& in) { in.FillLimitPercent = 101; }},
      {"table too long", [](run::TRun& in) { in.Tank = MakeTank(600, 160, 5000010, 2.5L, 77, 80); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    run::TRun input = Input;
    c.Spoil(input);
    EXPECT_THROW(WriteCertificatePdf(path, run::TAssembly(input), Locale), Exception);
    EXPECT_EQ(Contents(path), "the old certificate");
    EXPECT_EQ(Entries(), 1);
  }
}

// What cannot be printed is refused, naming it, and nothing is written.
TEST_F(CertificateFailureTest, SerialThatCannotBePrintedKeepsTheOldFile) {
  const std::string path = PutOldFile();
  const struct {
    const char* Name;
    std::string Serial;
    const char* Named; // in the message
  } cases[] = {
      {"bell", "ТК\a650", "U+0007"},
      {"tab", "ТК\t650", "U+0009"},
      {"line feed", "ТК\n650", "U+000A"},
      {"delete", "ТК\x7F", "U+007F"},
      {"C1 next line", "ТК\u0085", "U+0085"},
      {"line separator", "ТК\u2028650", "U+2028"},
      {"noncharacter", "ТК\uFFFF", "U+FFFF"},
      {"not UTF-8", "\xFF\xFE", "UTF-8"},
      // Unassigned: no font has it, here or anywhere.
      {"unassigned", "ТК-\u0378", "U+0378"},
      {"too long", std::string(400, 'W'), "too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    run::TRun input = Input;
    input.Serial = c.Serial;
    try {
      WriteCertificatePdf(path, run::TAssembly(input), Locale);
      ADD_FAILURE() << "printed";
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.Named), std::string::npos) << e.what();
    }
    EXPECT_EQ(Contents(path), "the old certificate");
    EXPECT_EQ(Entries(), 1);
  }
}

// A serial in a script that some font has prints with that font embedded;
// one that no font has is refused by name, and the old file stays. The tests'
// fonts are DejaVu alone (tests/fonts.conf.in): it has Georgian, and neither
// Han characters nor Thai, whatever fonts the machine itself has.
TEST_F(CertificateFailureTest, SerialInAScriptWithoutFontsIsRefusedAndWithAFontPrinted) {
  const struct {
    const char* Serial;
    const char* Refused; // the start of the message naming the character, or null
  } cases[] = {
      {"ავზი-650", nullptr},
      {"漢字-650", "no installed font can print: 漢"},
      {"ถังแก๊ส-650", "no installed font can print: ถั"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Serial);
    // Each case its own old file, so that one case's certificate is never
    // taken for another's old file.
    const std::string path = Folder.filePath(QString::fromUtf8(c.Serial) + ".pdf").toStdString();
    {
      QFile file(Q(path));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("the old certificate");
    }
    run::TRun input = Input;
    input.Serial = c.Serial;
    try {
      WriteCertificatePdf(path, run::TAssembly(input), Locale);
      EXPECT_EQ(c.Refused, nullptr) << "printed";
      EXPECT_TRUE(PdfText(Q(path), 1, 1).contains(Q(c.Serial)));
      for (const auto& [name, embedded] : PdfFonts(Q(path)))
        EXPECT_TRUE(embedded) << name.toStdString();
    } catch (const Exception& e) {
      ASSERT_NE(c.Refused, nullptr) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.Refused), std::string::npos) << e.what();
      EXPECT_EQ(Contents(path), "the old certificate");
    }
  }
  EXPECT_EQ(Entries(), 3);
}

TEST_F(CertificateFailureTest, MissingFolderIsReportedAndWritesNothing) {
  const std::string path = Folder.filePath("missing/c.pdf").toStdString();
  try {
    WriteCertificatePdf(path, run::TAssembly(Input), Locale);
    FAIL() << "wrote into a missing folder";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Entries(), 0);
}

TEST_F(CertificateFailureTest, ReplacesAnOldFileOnlyWhenComplete) {
  const std::string path = PutOldFile();
  WriteCertificatePdf(path, run::TAssembly(Input), Locale);
  EXPECT_TRUE(Contents(path).startsWith("%PDF-"));
  EXPECT_TRUE(Contents(path).trimmed().endsWith("%%EOF"));
  EXPECT_EQ(Entries(), 1);
}

} // namespace
} // namespace torotare::report
