#include "tools/table_model.h"

#include "report/column_text.h"

#include <string>

namespace torotare::tools {

void TTableModel::SetTable(std::optional<tables::TTable> table, const TNumberFormat& numbers) {
  beginResetModel();
  Shown.reset();
  Headers.clear();
  Values.clear();
  Numbers = numbers;
  try {
    if (table) {
      std::vector<double> values(table->Columns.size());
      for (const auto rows = table->Rows(); !rows->Done();) {
        rows->Next(values);
        for (std::size_t i = 0; i < values.size(); ++i)
          Values.push_back(tables::Shown(table->Columns[i].Quantity, values[i], Numbers.Units));
      }
      for (const tables::TColumn& column : table->Columns)
        Headers.push_back(report::ColumnHeader(column, Numbers.Units));
      Shown = std::move(table);
    }
  } catch (...) {
    Values.clear();
    endResetModel();
    throw;
  }
  endResetModel();
}

int TTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || Headers.empty() ? 0 : static_cast<int>(Values.size() / Headers.size());
}

int TTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Headers.size());
}

QVariant TTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !Shown)
    return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole)
    return {};
  const std::size_t column = static_cast<std::size_t>(index.column());
  const double value = Values[static_cast<std::size_t>(index.row()) * Headers.size() + column];
  std::string text(Numbers.Room(tables::CellMaxChars), '\0');
  const std::size_t length =
      tables::FormatCell(Shown->Columns[column].Quantity, value, Numbers, text.data());
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(length));
}

QVariant TTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < static_cast<int>(Headers.size()))
    return Headers[static_cast<std::size_t>(section)];
  return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace torotare::tools
