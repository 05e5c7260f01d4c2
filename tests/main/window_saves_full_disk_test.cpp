// The window's saves on a disk that fills part way through the file: a tool's
// table as CSV, JSON and workbooks, the certificate and the curve. Each save
// fails with the disk's reason and keeps the old file, or writes it whole.

#include "main/tool_table.h"
#include "report/report_files.h"
#include "tests/save/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace torotare::window {
namespace {

TToolTable LargeTable() {
  TToolTable table;
  table.SheetName = "Gauge table";
  table.Header = {QStringLiteral("№"), QStringLiteral("Литры"), QStringLiteral("мм")};
  for (int row = 0; row < 2000; ++row)
    table.Rows.push_back({{QString::number(row + 1), row + 1.0},
                          {QString::number(row * 0.25, 'f', 3), row * 0.25},
                          {QString::number(row), double(row)}});
  return table;
}

TEST(WindowSaves, ADiskThatFillsKeepsTheOldFile) {
  QTemporaryDir folder;
  const TToolTable table = LargeTable();
  const report::TCertificateInput input{DefaultTank(), 5, "", 80, {}, {}, {}, {}, {}, {}};
  const report::TReportLocale locale{",", "15.12.2026"};
  const std::pair<const char*, std::function<void(const std::string&)>> saves[] = {
      {"t.csv", [&](const std::string& path) { SaveTable(table, path, ","); }},
      {"t.json", [&](const std::string& path) { SaveTable(table, path, ","); }},
      {"t.xlsx", [&](const std::string& path) { SaveTable(table, path, ","); }},
      {"t.xls", [&](const std::string& path) { SaveTable(table, path, ","); }},
      {"c.pdf", [&](const std::string& path) { report::WriteCertificatePdf(path, input, locale); }},
      {"q.png", [&](const std::string& path) { report::WriteCurvePicture(path, input, locale); }},
      {"q.svg", [&](const std::string& path) { report::WriteCurvePicture(path, input, locale); }},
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
