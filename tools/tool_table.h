#pragma once

#include "tables/columns.h"

#include <QAbstractTableModel>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace torotare::tools {

// A table a tool shows, copies and saves: its header and its rows, each cell
// as the window shows it and, where it is one, as a number.
struct TToolTable {
  struct TCell {
    QString Text;
    std::optional<double> Number;
  };
  std::string SheetName; // in a workbook
  std::vector<QString> Header;
  std::vector<std::vector<TCell>> Rows;
};

// A table of the column model as a tool shows it: each header in the
// reader's language with its unit, each cell shown in `units` as the command
// line prints it. Raises what the table's rows raise.
TToolTable ToolTableOf(const tables::TTable& table, const TUnits& units, const std::string& decimalSeparator,
                       std::string sheetName);

// The cells of `table` as a spreadsheet pastes them: the header, then one
// line per row, cells separated by tabs.
QString TableText(const TToolTable& table);

// Saves `table` by the file's extension: .csv (RFC 4180, ';' between fields
// under a decimal comma), .xlsx or .xls (numbers as numbers), .json (an
// object with the columns and the rows, numbers as JSON numbers). Through the
// one save path: complete, or the old file as it was. Raises what the save
// raises, and Exception for another extension.
void SaveTable(const TToolTable& table, const std::string& path, const std::string& decimalSeparator);

// The formats SaveTable writes, for the save dialog.
QStringList TableFileFilters();

// A table shown in a view, read-only.
class TToolTableModel final : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TToolTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void SetTable(TToolTable table);
  const TToolTable& Table() const { return Shown; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  TToolTable Shown;
};

} // namespace torotare::tools
