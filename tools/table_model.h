#pragma once

#include "model/number_format.h"
#include "tables/columns.h"

#include <QAbstractTableModel>
#include <QString>

#include <optional>
#include <vector>

namespace torotare::tools {

// A run's table as a view shows it, read-only: a thin adapter over a
// column-model table (tables/columns.h), each header in the reader's
// language with its unit, each cell as the command line prints it. The rows
// are walked once, when the table is set.
class TTableModel final : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Raises what the table's rows raise, and shows no table then.
  void SetTable(std::optional<tables::TTable> table, const TNumberFormat& numbers);
  // The table shown; none after a failure.
  const std::optional<tables::TTable>& Table() const { return Shown; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  std::optional<tables::TTable> Shown;
  TNumberFormat Numbers;
  std::vector<QString> Headers;
  std::vector<double> Values; // row by row, as shown
};

} // namespace torotare::tools
