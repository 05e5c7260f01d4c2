#pragma once

#include "main/Unit2.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "platform/user_locale.h"
#include "report_boxes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace torotare::window::testing {

// The total that the window shows for `inputs`, computed with the model alone.
inline std::string TotalFor(const TTankInputs& inputs, const std::string& separator) {
  TTareTable table(ProfileFromInputs(inputs, separator));
  TTareRow row;
  while (!table.Done())
    row = table.Next();
  return TareCellText(row, 1, separator);
}

// A fresh window for each test, built as the program builds it, with the
// globals back at their starting values.
class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    CavityProfile = {};
    DrawScale = 3.0;
    Window = std::make_unique<TForm2>(platform::UserDecimalSeparator());
    Fills = std::make_unique<QSignalSpy>(&Window->sg_tare1->Model(), &QAbstractItemModel::modelReset);
  }

  void Show() {
    Window->show();
    QCoreApplication::processEvents();
  }

  std::string Cell(int column, int row) const { return Window->sg_tare1->Cells().Cell(column, row); }

  std::vector<std::vector<std::string>> AllCells() const {
    std::vector<std::vector<std::string>> cells;
    for (int row = 0; row < Window->sg_tare1->RowCount(); ++row)
      cells.push_back({Cell(0, row), Cell(1, row), Cell(2, row)});
    return cells;
  }

  // Declared first, so that it still records while the window goes away.
  TReportRecorder Recorder;
  std::unique_ptr<TForm2> Window;
  // Every recalculation pass that reaches the table fills it, and the grid's
  // model reports each fill as one reset: a change costs one fill, or two when
  // it changes the total.
  std::unique_ptr<QSignalSpy> Fills;
};

} // namespace torotare::window::testing
