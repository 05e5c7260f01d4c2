#include "main/tool_table.h"

#include "export/workbook_save.h"
#include "report/column_text.h"
#include "model/errors.h"
#include "save/save_file.h"
#include "tables/text_output.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>

namespace torotare::window {

namespace {

std::string LowerExtension(const std::string& path) {
  const auto dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.')
    return {};
  std::string extension = path.substr(dot + 1);
  for (char& c : extension)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension;
}

struct TFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Writes `produce`'s bytes to the save's new file, through the save's
// checked output, which names a failure in the disk's own terms.
void SaveBytes(const std::string& path, const std::function<void(std::FILE*)>& produce) {
  save::SaveFile(path, [&](const save::TSaveSpace& space) {
    std::unique_ptr<std::FILE, TFileCloser> file(space.Output->OpenStream());
    produce(file.get());
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()))
      throw Exception("Cannot write \"" + path + "\"");
    if (std::fclose(file.release()) != 0)
      throw Exception("Cannot write \"" + path + "\"");
  });
}

void SaveCsv(const TToolTable& table, const std::string& path, const std::string& separator) {
  SaveBytes(path, [&](std::FILE* file) {
    tables::TOutputBuffer out(file);
    const tables::TLayout layout = tables::LayoutFor(tables::TOutputFormat::Csv, separator);
    const auto line = [&](const auto& cells, auto text) {
      bool first = true;
      for (const auto& cell : cells) {
        if (!first)
          out.Append(layout.FieldSeparator);
        first = false;
        tables::AppendField(out, layout, text(cell).toStdString());
      }
      out.Append(layout.LineEnd);
    };
    line(table.Header, [](const QString& text) { return text; });
    for (const auto& row : table.Rows)
      line(row, [](const TToolTable::TCell& cell) { return cell.Text; });
    out.Finish();
  });
}

void SaveWorkbook(const TToolTable& table, const std::string& path, xls::TFileFormat format) {
  xls::TSheet sheet;
  sheet.Name = table.SheetName;
  sheet.ColCount = static_cast<int>(table.Header.size());
  sheet.RowCount = static_cast<int>(table.Rows.size()) + 1;
  sheet.Cells.resize(static_cast<std::size_t>(sheet.RowCount) * sheet.ColCount);
  for (int column = 0; column < sheet.ColCount; ++column) {
    xls::TCell& cell = sheet.Cells[static_cast<std::size_t>(column)];
    cell.Kind = xls::TCell::TKind::Text;
    cell.Text = table.Header[static_cast<std::size_t>(column)].toStdString();
  }
  for (std::size_t row = 0; row < table.Rows.size(); ++row)
    for (std::size_t column = 0; column < table.Rows[row].size() && column < table.Header.size(); ++column) {
      const TToolTable::TCell& from = table.Rows[row][column];
      xls::TCell& cell = sheet.Cells[(row + 1) * static_cast<std::size_t>(sheet.ColCount) + column];
      if (from.Number) {
        cell.Kind = xls::TCell::TKind::Number;
        cell.Number = *from.Number;
      } else if (!from.Text.isEmpty()) {
        cell.Kind = xls::TCell::TKind::Text;
        cell.Text = from.Text.toStdString();
      }
    }
  xls::SaveWorkbook(sheet, path, format);
}

void SaveJson(const TToolTable& table, const std::string& path) {
  QJsonArray columns;
  for (const QString& name : table.Header)
    columns.append(name);
  QJsonArray rows;
  for (const auto& row : table.Rows) {
    QJsonArray cells;
    for (const TToolTable::TCell& cell : row)
      cells.append(cell.Number ? QJsonValue(*cell.Number) : QJsonValue(cell.Text));
    rows.append(cells);
  }
  const QByteArray json =
      QJsonDocument(QJsonObject{{"table", QString::fromStdString(table.SheetName)}, {"columns", columns}, {"rows", rows}})
          .toJson(QJsonDocument::Indented);
  SaveBytes(path, [&](std::FILE* file) {
    if (std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), file) !=
        static_cast<std::size_t>(json.size()))
      throw Exception("Cannot write \"" + path + "\"");
  });
}

} // namespace

TToolTable ToolTableOf(const tables::TTable& table, const TUnits& units, const std::string& decimalSeparator,
                       std::string sheetName) {
  TToolTable shown;
  shown.SheetName = std::move(sheetName);
  for (const tables::TColumn& column : table.Columns)
    shown.Header.push_back(report::ColumnHeader(column, units));
  std::vector<double> values(table.Columns.size());
  char text[tables::CellMaxChars + 8];
  for (const auto rows = table.Rows(); !rows->Done();) {
    rows->Next(values);
    std::vector<TToolTable::TCell> cells;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const tables::TQuantity quantity = table.Columns[i].Quantity;
      const double value = tables::Shown(quantity, values[i], units);
      const std::size_t length = tables::FormatCell(quantity, value, decimalSeparator, text);
      cells.push_back({QString::fromUtf8(text, static_cast<qsizetype>(length)), value});
    }
    shown.Rows.push_back(std::move(cells));
  }
  return shown;
}

QString TableText(const TToolTable& table) {
  QString text;
  const auto line = [&](const auto& cells, auto cellText) {
    QStringList parts;
    for (const auto& cell : cells)
      parts << cellText(cell);
    text += parts.join(u'\t') + u'\n';
  };
  line(table.Header, [](const QString& name) { return name; });
  for (const auto& row : table.Rows)
    line(row, [](const TToolTable::TCell& cell) { return cell.Text; });
  return text;
}

void SaveTable(const TToolTable& table, const std::string& path, const std::string& decimalSeparator) {
  const std::string extension = LowerExtension(path);
  if (extension == "csv")
    SaveCsv(table, path, decimalSeparator);
  else if (extension == "xlsx")
    SaveWorkbook(table, path, xls::TFileFormat::Xlsx);
  else if (extension == "xls")
    SaveWorkbook(table, path, xls::TFileFormat::Xls);
  else if (extension == "json")
    SaveJson(table, path);
  else
    throw Exception("A table is saved as .csv, .xlsx, .xls or .json, not \"" + path + "\"");
}

QStringList TableFileFilters() {
  return {QCoreApplication::translate("TToolTable", "Таблица CSV (*.csv)"),
          QCoreApplication::translate("TToolTable", "Книга Excel (*.xlsx)"),
          QCoreApplication::translate("TToolTable", "Книга Excel 97-2003 (*.xls)"),
          QCoreApplication::translate("TToolTable", "JSON (*.json)")};
}

void TToolTableModel::SetTable(TToolTable table) {
  beginResetModel();
  Shown = std::move(table);
  endResetModel();
}

int TToolTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Shown.Rows.size());
}

int TToolTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Shown.Header.size());
}

QVariant TToolTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid())
    return {};
  const auto& row = Shown.Rows[static_cast<std::size_t>(index.row())];
  if (static_cast<std::size_t>(index.column()) >= row.size())
    return {};
  const TToolTable::TCell& cell = row[static_cast<std::size_t>(index.column())];
  if (role == Qt::DisplayRole)
    return cell.Text;
  if (role == Qt::TextAlignmentRole && cell.Number)
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant TToolTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < static_cast<int>(Shown.Header.size()))
    return Shown.Header[static_cast<std::size_t>(section)];
  return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace torotare::window
