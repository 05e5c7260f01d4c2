#include "main/tare_grid.h"

#include "main/layout_scale.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QStringList>

#include <algorithm>
#include <cassert>
#include <utility>

namespace torotare::window {

namespace {

// A string grid's sizes leave out the line between two cells; a table view's
// sections take it in.
constexpr int GridLineWidth = 1;

} // namespace

TTareGridModel::TTareGridModel(TNumberFormat numbers, QObject* parent)
    : QAbstractTableModel(parent), Cells(std::move(numbers)) {}

void TTareGridModel::SetNumbers(TNumberFormat numbers) {
  TBatch batch(*this);
  Cells.SetNumbers(std::move(numbers));
}

void TTareGridModel::SetRowCount(int rowCount) {
  const int oldCount = Cells.RowCount();
  const int newCount = std::max(rowCount, 1);
  if (newCount == oldCount)
    return;
  if (Batching()) {
    Cells.SetRowCount(newCount);
  } else if (newCount > oldCount) {
    beginInsertRows({}, oldCount - 1, newCount - 2);
    Cells.SetRowCount(newCount);
    endInsertRows();
  } else {
    beginRemoveRows({}, newCount - 1, oldCount - 2);
    Cells.SetRowCount(newCount);
    endRemoveRows();
  }
}

void TTareGridModel::BlankRow(int row) {
  Cells.BlankRow(row);
  if (Batching())
    return;
  if (row == 0)
    emit headerDataChanged(Qt::Horizontal, 0, Cells.ColCount() - 1);
  else
    emit dataChanged(index(row - 1, 0), index(row - 1, Cells.ColCount() - 1), {Qt::DisplayRole});
}

void TTareGridModel::SetHeaderCell(int column, std::string text) {
  Cells.SetHeaderCell(column, std::move(text));
  if (!Batching())
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TTareGridModel::SetRow(int row, const TTareRow& values) {
  Cells.SetRow(row, values);
  if (!Batching())
    emit dataChanged(index(row - 1, 0), index(row - 1, Cells.ColCount() - 1), {Qt::DisplayRole});
}

TTareGridModel::TBatch::TBatch(TTareGridModel& model) : Model(model) {
  if (Model.BatchDepth++ == 0)
    Model.beginResetModel();
}

TTareGridModel::TBatch::~TBatch() {
  if (--Model.BatchDepth == 0)
    Model.endResetModel();
}

int TTareGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Cells.RowCount() - 1; }

int TTareGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Cells.ColCount(); }

QVariant TTareGridModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  switch (role) {
  case Qt::DisplayRole:
    return QString::fromStdString(Cells.Cell(index.column(), index.row() + 1));
  case Qt::BackgroundRole:
    // The row numbers are fixed cells, drawn like the header.
    if (index.column() == 0)
      return QGuiApplication::palette().button();
    return {};
  default:
    return {};
  }
}

QVariant TTareGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Cells.ColCount())
    return {};
  return QString::fromStdString(Cells.Cell(section, 0));
}

Qt::ItemFlags TTareGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  // Fixed cells take no selection; no cell can be edited.
  return index.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

TTareGrid::TTareGrid(QWidget* parent)
    : QTableView(parent), ItemModel(new TTareGridModel(std::string(), this)) {
  setModel(ItemModel);
  setEditTriggers(NoEditTriggers);
  // Tab leaves the grid for the next control, as in the window's tab order.
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  setWordWrap(false);

  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  QHeaderView* header = horizontalHeader();
  header->setMinimumSectionSize(0);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  SetDefaultRowHeight(RowHeight);
  for (int column = 0; column < TareColumnCount; ++column)
    SetColWidth(column, ColWidths[static_cast<std::size_t>(column)]);
}

void TTareGrid::SetDefaultRowHeight(int height) {
  RowHeight = std::max(height, 0);
  verticalHeader()->setDefaultSectionSize(RowHeight + GridLineWidth);
  horizontalHeader()->setFixedHeight(RowHeight + GridLineWidth);
}

int TTareGrid::ColWidth(int column) const {
  assert(column >= 0 && column < TareColumnCount);
  return ColWidths[static_cast<std::size_t>(column)];
}

void TTareGrid::SetColWidth(int column, int width) {
  assert(column >= 0 && column < TareColumnCount);
  ColWidths[static_cast<std::size_t>(column)] = std::max(width, 0);
  setColumnWidth(column, ColWidths[static_cast<std::size_t>(column)] + GridLineWidth);
}

QString TTareGrid::ColWidthsText() const {
  QStringList widths;
  for (int width : ColWidths)
    widths << QString::number(width);
  return widths.join(u',');
}

void TTareGrid::SetColWidthsText(const QString& widths) {
  const QStringList parts = widths.split(u',');
  for (int column = 0; column < TareColumnCount && column < parts.size(); ++column)
    SetColWidth(column, parts[column].trimmed().toInt());
}

void TTareGrid::ScaleBy(int numerator, int denominator) {
  SetDefaultRowHeight(MulDiv(RowHeight, numerator, denominator));
  for (int column = 0; column < TareColumnCount; ++column)
    SetColWidth(column, MulDiv(ColWidth(column), numerator, denominator));
}

} // namespace torotare::window
