#include "main/grid_copy.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTableView>

#include <set>

namespace torotare::window {

namespace {

class TGridCopyFilter final : public QObject {
public:
  explicit TGridCopyFilter(QTableView& view) : QObject(&view), View(view) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &View && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(GridSelectionText(View));
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QTableView& View;
};

} // namespace

QString GridSelectionText(const QTableView& view) {
  const QAbstractItemModel* model = view.model();
  if (!model)
    return {};
  std::set<int> rows, columns;
  std::set<std::pair<int, int>> selected;
  const QModelIndexList indexes =
      view.selectionModel() ? view.selectionModel()->selectedIndexes() : QModelIndexList();
  for (const QModelIndex& index : indexes) {
    rows.insert(index.row());
    columns.insert(index.column());
    selected.insert({index.row(), index.column()});
  }
  const bool everything = indexes.isEmpty();
  if (everything) {
    for (int row = 0; row < model->rowCount(); ++row)
      rows.insert(row);
    for (int column = 0; column < model->columnCount(); ++column)
      columns.insert(column);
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

void InstallGridCopy(QTableView& view) { view.installEventFilter(new TGridCopyFilter(view)); }

} // namespace torotare::window
