// The window's saves on a disk that fills part way through the file: a tool's
// table as CSV, JSON and workbooks, the certificate and the curve. Each save
// fails with the disk's reason and keeps the old file, or writes it whole.

#include "export/excel_protocol.h"
#include "export/spreadsheet_server.h"
#include "report/report_files.h"
#include "run/assembly.h"
#include "run/run_tables.h"
#include "run/table_files.h"
#include "tests/export/automation_registration.h"
#include "tests/save/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace torotare::window {
namespace {

// A tare table of 2,003 rows: as the window exports its grid (mm and
// litres), and with a header naming the units (in cm), its sheet written
// from the column model.
run::TAssembly LargeRun(TUnits units) {
  run::TRun run;
  run.Tank.Dimensions.OverallHeight = 2002;
  run.Step = {TLengthUnit::Millimetre, 1};
  run.Numbers = TNumberFormat(",", units);
  run.Asked.Certificate = true;
  return run::TAssembly(run);
}

TEST(WindowSaves, ADiskThatFillsKeepsTheOldFile) {
  QTemporaryDir folder;
  // The program's spreadsheet server, which the plain table's export drives.
  const xls::testing::TScopedRegistration server{std::string(xls::SpreadsheetProgId), [](xls::DispatchRef& object) {
                                                   object = xls::CreateSpreadsheetApplication(",");
                                                   return xls::S_OK;
                                                 }};
  const run::TAssembly plain = LargeRun({}), inCm = LargeRun({TLengthUnit::Centimetre, TVolumeUnit::Litre});
  const tables::TTable plainTable = run::EntryOf(run::TTableKind::Tare).Make(plain);
  const tables::TTable cmTable = run::EntryOf(run::TTableKind::Tare).Make(inCm);
  run::TRun small;
  small.Asked.Certificate = true;
  const run::TAssembly certificate(small);
  const report::TReportLocale locale{"15.12.2026"};
  const auto table = [&](const run::TAssembly& pieces, const tables::TTable& rows) {
    return [&](const std::string& path) { run::SaveRunTable(path, run::TTableKind::Tare, rows, pieces); };
  };
  const std::pair<const char*, std::function<void(const std::string&)>> saves[] = {
      {"t.csv", table(plain, plainTable)},
      {"t.json", table(plain, plainTable)},
      {"t.xlsx", table(plain, plainTable)},
      {"t.xls", table(plain, plainTable)},
      {"cm.xlsx", table(inCm, cmTable)},
      {"cm.xls", table(inCm, cmTable)},
      {"c.pdf", [&](const std::string& path) { report::WriteCertificatePdf(path, certificate, locale); }},
      {"q.png", [&](const std::string& path) { report::WriteCurvePicture(path, certificate); }},
      {"q.svg", [&](const std::string& path) { report::WriteCurvePicture(path, certificate); }},
  };
  for (const auto& [name, save] : saves) {
    const std::string path = folder.filePath(name).toStdString();
    save(path);
    const qint64 whole = QFileInfo(QString::fromStdString(path)).size();
    for (const qint64 at : {qint64{0}, qint64{4096}, whole / 2, whole - 1}) {
      SCOPED_TRACE(std::string(name) + ", the disk full at " + std::to_string(at) + " of " + std::to_string(whole));
      {
        QFile old(QString::fromStdString(path));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("the user's old file");
      }
      std::string message;
      {
        const torotare::testing::TFileSizeLimit full(static_cast<rlim_t>(at));
        try {
          save(path);
        } catch (const Exception& e) {
          message = e.what();
        }
      }
      EXPECT_NE(message.find("larger than the limit"), std::string::npos) << message;
      QFile kept(QString::fromStdString(path));
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      EXPECT_EQ(kept.readAll(), QByteArray("the user's old file"));
      EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
    }
    QFile::remove(QString::fromStdString(path));
  }
}

} // namespace
} // namespace torotare::window
