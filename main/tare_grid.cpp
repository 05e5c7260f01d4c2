#include "main/tare_grid.h"

#include "main/layout_scale.h"
#include "platform/user_locale.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QStringList>

#include <algorithm>
#include <cassert>
#include <utility>

namespace torotare {

namespace {

// A string grid's sizes leave out the line between two cells; a table view's
// sections take it in.
constexpr int GridLineWidth = 1;

} // namespace

TTareGridModel::TTareGridModel(std::string decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), Separator(std::move(decimalSeparator)) {}

QString TTareGridModel::CellText(const TGridRow& row, int column) const {
  if (!row.Filled)
    return {};
  return QString::fromStdString(TareCellText(row.Values, column, Separator));
}

std::string TTareGridModel::Cell(int column, int row) const {
  if (column < 0 || column >= ColCount() || row < 0 || row >= RowCount())
    return {};
  if (row == 0)
    return Header[static_cast<std::size_t>(column)];
  const TGridRow& cells = Rows[static_cast<std::size_t>(row - 1)];
  if (!cells.Filled)
    return {};
  return TareCellText(cells.Values, column, Separator);
}

void TTareGridModel::SetRowCount(int rowCount) {
  const int oldCount = RowCount();
  const int newCount = std::max(rowCount, 1);
  if (newCount == oldCount)
    return;
  if (Batching()) {
    Rows.resize(static_cast<std::size_t>(newCount - 1));
  } else if (newCount > oldCount) {
    beginInsertRows({}, oldCount - 1, newCount - 2);
    Rows.resize(static_cast<std::size_t>(newCount - 1));
    endInsertRows();
  } else {
    beginRemoveRows({}, newCount - 1, oldCount - 2);
    Rows.resize(static_cast<std::size_t>(newCount - 1));
    endRemoveRows();
  }
}

void TTareGridModel::BlankRow(int row) {
  assert(row >= 0 && row < RowCount());
  if (row == 0) {
    for (std::string& text : Header)
      text.clear();
    if (!Batching())
      emit headerDataChanged(Qt::Horizontal, 0, ColCount() - 1);
    return;
  }
  Rows[static_cast<std::size_t>(row - 1)].Filled = false;
  if (!Batching())
    emit dataChanged(index(row - 1, 0), index(row - 1, ColCount() - 1), {Qt::DisplayRole});
}

void TTareGridModel::SetHeaderCell(int column, std::string text) {
  assert(column >= 0 && column < ColCount());
  Header[static_cast<std::size_t>(column)] = std::move(text);
  if (!Batching())
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TTareGridModel::SetRow(int row, const TTareRow& values) {
  assert(row >= 1 && row < RowCount());
  Rows[static_cast<std::size_t>(row - 1)] = {values, true};
  if (!Batching())
    emit dataChanged(index(row - 1, 0), index(row - 1, ColCount() - 1), {Qt::DisplayRole});
}

TTareGridModel::TBatch::TBatch(TTareGridModel& model) : Model(model) {
  if (Model.BatchDepth++ == 0)
    Model.beginResetModel();
}

TTareGridModel::TBatch::~TBatch() {
  if (--Model.BatchDepth == 0)
    Model.endResetModel();
}

int TTareGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Rows.size());
}

int TTareGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColCount(); }

QVariant TTareGridModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  switch (role) {
  case Qt::DisplayRole:
    return CellText(Rows[static_cast<std::size_t>(index.row())], index.column());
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
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColCount())
    return {};
  return QString::fromStdString(Header[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags TTareGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  // Fixed cells take no selection; no cell can be edited.
  return index.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

TTareGrid::TTareGrid(QWidget* parent)
    : QTableView(parent), Model(new TTareGridModel(UserDecimalSeparator(), this)) {
  setModel(Model);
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

} // namespace torotare
