#pragma once

#include "export/Unit_xls.h"
#include "model/tare_table.h"

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>

#include <array>
#include <string>
#include <vector>

namespace torotare {

// The cells of the tare table grid, counted as a string grid counts them: row 0
// is the header and RowCount includes it; column 0 holds the row numbers.
// Data rows keep their numbers and become text only when a cell is shown or
// read, so a refill creates no text, nor anything else per cell.
class TTareGridModel final : public QAbstractTableModel, public xls::TGridCells {
  Q_OBJECT

public:
  explicit TTareGridModel(std::string decimalSeparator, QObject* parent = nullptr);

  int ColCount() const override { return TareColumnCount; }
  int RowCount() const override { return static_cast<int>(Rows.size()) + 1; }
  // Empty outside the grid and for blank cells.
  std::string Cell(int column, int row) const override;

  // The header row always stays; rows added at the end are blank.
  void SetRowCount(int rowCount);
  void BlankRow(int row);
  void SetHeaderCell(int column, std::string text);
  // Fills data row `row` (1 or more) with the row number, litres and level.
  void SetRow(int row, const TTareRow& values);

  // While one lives, the model's changes reach the views as a single reset
  // when the last one ends, so that a view does no work per row.
  class TBatch {
  public:
    explicit TBatch(TTareGridModel& model);
    ~TBatch();
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;

  private:
    TTareGridModel& Model;
  };

  // The item model shows the data rows; the header row is its horizontal header.
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  struct TGridRow {
    TTareRow Values;
    bool Filled = false;
  };

  bool Batching() const { return BatchDepth > 0; }
  QString CellText(const TGridRow& row, int column) const;

  std::string Separator;
  std::array<std::string, TareColumnCount> Header;
  std::vector<TGridRow> Rows; // grid rows 1 … RowCount − 1
  int BatchDepth = 0;
};

// The string grid of the tare table: fixed header row and row-number column,
// read-only cells, the column widths and row height of a string grid.
class TTareGrid : public QTableView {
  Q_OBJECT
  Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
  Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
  Q_PROPERTY(QString ColWidths READ ColWidthsText WRITE SetColWidthsText)

public:
  explicit TTareGrid(QWidget* parent = nullptr);

  TTareGridModel& Cells() { return *Model; }
  const TTareGridModel& Cells() const { return *Model; }

  int RowCount() const { return Model->RowCount(); }
  void SetRowCount(int rowCount) { Model->SetRowCount(rowCount); }

  // Sizes of the cells without their grid lines.
  int DefaultRowHeight() const { return RowHeight; }
  void SetDefaultRowHeight(int height);
  int ColWidth(int column) const;
  void SetColWidth(int column, int width);
  // The column widths as the form gives them: "64,78,67".
  QString ColWidthsText() const;
  void SetColWidthsText(const QString& widths);

  // Scales the column widths and the row height by numerator / denominator.
  void ScaleBy(int numerator, int denominator);

private:
  TTareGridModel* Model; // a child of the grid
  int RowHeight = 24;
  std::array<int, TareColumnCount> ColWidths = {64, 64, 64};
};

} // namespace torotare
