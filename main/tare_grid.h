#pragma once

#include "export/tare_grid.h"
#include "model/tare_table.h"

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>

#include <array>
#include <string>
#include <utility>

namespace torotare::window {

// The item model over the tare table's cells (export/tare_grid.h): the data
// rows are its rows and the header row its horizontal header. Edits reach the
// views as they happen, or as one reset at the end of a batch.
class TTareGridModel final : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TTareGridModel(TNumberFormat numbers, QObject* parent = nullptr);

  const xls::TTareGridCells& Grid() const { return Cells; }
  // The texts follow the format from then on.
  void SetNumbers(TNumberFormat numbers);

  // The grid's edits, in its row numbers (row 0 is the header).
  void SetRowCount(int rowCount);
  void BlankRow(int row);
  void SetHeaderCell(int column, std::string text);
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

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  bool Batching() const { return BatchDepth > 0; }

  xls::TTareGridCells Cells;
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

  TTareGridModel& Model() { return *ItemModel; }
  // What the grid holds, as the export reads it.
  const xls::TTareGridCells& Cells() const { return ItemModel->Grid(); }
  // The window reads the user's number format once and hands it down.
  void SetNumbers(TNumberFormat numbers) { ItemModel->SetNumbers(std::move(numbers)); }

  int RowCount() const { return Cells().RowCount(); }
  void SetRowCount(int rowCount) { ItemModel->SetRowCount(rowCount); }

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
  TTareGridModel* ItemModel; // a child of the grid
  int RowHeight = 24;
  std::array<int, TareColumnCount> ColWidths = {64, 64, 64};
};

} // namespace torotare::window
