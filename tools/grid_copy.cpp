#include "tools/grid_copy.h"


#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTableView>

#include <set>

namespace torotare::tools {

namespace {

// Whether `indexes` hold every cell of `model` that can be selected.
bool HoldsEverySelectableCell(const QAbstractItemModel& model, const QModelIndexList& indexes) {
  const int rows = model.rowCount();
  if (rows == 0)
    return false;
  qsizetype selectable = 0;
  for (int column = 0; column < model.columnCount(); ++column)
    if (model.flags(model.index(0, column)) & Qt::ItemIsSelectable)
      selectable += rows;
  return indexes.size() == selectable;
}

} // namespace

QString GridSelectionText(const QTableView& view) {
  const QAbstractItemModel* model = view.model();
  if (!model)
    return {};
  std::set<int> rows, columns;
  std::set<std::pair<int, int>> selected;
  const QModelIndexList indexes =
      view.selectionModel() ? view.selectionModel()->selectedIndexes() : QModelIndexList();
  // The selection model lists each selected cell once, and only cells that
  // can be selected: a list as long as those cells are many holds them all.
  const bool everything = indexes.isEmpty() || HoldsEverySelectableCell(*model, indexes);
  if (everything) {
    for (int row = 0; row < model->rowCount(); ++row)
      rows.insert(row);
    for (int column = 0; column < model->columnCount(); ++column)
      columns.insert(column);
  } else {
    for (const QModelIndex& index : indexes) {
      rows.insert(index.row());
      columns.insert(index.column());
      selected.insert({index.row(), index.column()});
    }
  }

  QString text;
  const auto appendLine = [&](auto cellText) {
    bool first = true;
    for (int column : columns) {
      if (!first)
        text += QLatin1Char('\t');
      first = false;
      text += cellText(column);
    }
    text += QLatin1Char('\n');
  };
  appendLine([&](int column) { return model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); });
  for (int row : rows)
    appendLine([&](int column) {
      if (!everything && !selected.count({row, column}))
        return QString();
      return model->data(model->index(row, column), Qt::DisplayRole).toString();
    });
  return text;
}

TGridCopy::TGridCopy(QTableView& view, TReportCurrent report) : QObject(&view), View(view), Report(report) { View.installEventFilter(this); }

bool TGridCopy::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &View && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    Guarded(Report, [this] { Copy(); });
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void TGridCopy::Copy() {
  Tank.RaiseRefusal();
  QGuiApplication::clipboard()->setText(GridSelectionText(View));
}

} // namespace torotare::tools
