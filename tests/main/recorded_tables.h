#pragma once

// The tables recorded in tests/golden, which the command line must print text
// for text; the window must show the same texts for the same inputs.

#include "window_fixture.h"

#include <QLocale>

#include <fstream>
#include <sstream>

namespace torotare::window::testing {

struct TRecordedTable {
  std::string Name;
  std::vector<std::string> Arguments;
  std::vector<std::vector<std::string>> Rows; // header first
};

// The recorded tables for `locale` that the window's controls can reproduce.
inline std::vector<TRecordedTable> RecordedTables(const std::string& locale) {
  std::vector<TRecordedTable> tables;
  std::ifstream cases(TOROTARE_GOLDEN_DIR "/cases.txt");
  std::string line;
  while (std::getline(cases, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream fields(line);
    std::string name, caseLocale, arguments;
    std::getline(fields, name, '|');
    std::getline(fields, caseLocale, '|');
    std::getline(fields, arguments, '|'); // the command line's refusal, if any, follows
    if (caseLocale != locale || arguments.find("--step") != std::string::npos)
      continue;
    TRecordedTable table{name, {}, {}};
    std::istringstream words(arguments);
    for (std::string word; words >> word;)
      table.Arguments.push_back(word);
    std::ifstream recorded(TOROTARE_GOLDEN_DIR "/" + name + ".txt");
    while (std::getline(recorded, line)) {
      std::vector<std::string> cells;
      std::istringstream row(line);
      for (std::string cell; std::getline(row, cell, '\t');)
        cells.push_back(cell);
      table.Rows.push_back(cells);
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

// Types each recorded tank into the window and compares every cell and the total.
inline void ExpectWindowShowsRecordedTables(TForm2& window, const std::string& locale) {
  const auto cell = [&](int column, int row) { return window.sg_tare1->Cells().Cell(column, row); };
  const auto tables = RecordedTables(locale);
  ASSERT_FALSE(tables.empty());
  for (const TRecordedTable& table : tables) {
    SCOPED_TRACE(table.Name);
    const TTankInputs defaults = DefaultTankInputs(window.Numbers().DecimalSeparator);
    window.Edit1->setText(QString::fromStdString(defaults.OuterDiameter));
    window.Edit2->setText(QString::fromStdString(defaults.InnerDiameter));
    window.Edit3->setText(QString::fromStdString(defaults.OverallHeight));
    window.Edit4->setText(QString::fromStdString(defaults.WallThickness));
    window.ScrollBar1->setValue(defaults.ShapePosition);
    window.ScrollBar2->setValue(defaults.FullnessPosition);
    for (std::size_t i = 0; i + 1 < table.Arguments.size(); i += 2) {
      const std::string& option = table.Arguments[i];
      const QString value = QString::fromStdString(table.Arguments[i + 1]);
      if (option == "--outer") window.Edit1->setText(value);
      else if (option == "--inner") window.Edit2->setText(value);
      else if (option == "--height") window.Edit3->setText(value);
      else if (option == "--wall") window.Edit4->setText(value);
      else if (option == "--shape") window.ScrollBar1->setValue(value.toInt());
      else if (option == "--fullness") window.ScrollBar2->setValue(value.toInt());
      else ADD_FAILURE() << "no control for " << option;
    }
    ASSERT_EQ(window.sg_tare1->RowCount(), static_cast<int>(table.Rows.size()));
    for (int row = 0; row < static_cast<int>(table.Rows.size()); ++row)
      for (int column = 0; column < 3; ++column)
        ASSERT_EQ(cell(column, row), table.Rows[row][column]) << "row " << row << " column " << column;
    EXPECT_EQ(window.Edit5->text().toStdString(), table.Rows.back()[1]);
  }
}

} // namespace torotare::window::testing
