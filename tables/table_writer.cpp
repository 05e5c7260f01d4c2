#include "tables/table_writer.h"

#include "tables/text_output.h"
#include "model/calibration.h"
#include "model/number_text.h"
#include "model/tare_table.h"
#include "model/volume_tables.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace torotare::tables {

namespace {

// One cell of a row into `out`, by the row's own kind.
std::size_t FormatCell(const TTareRow& row, int column, std::string_view decimalSeparator, char* out) {
  return FormatTareCell(row, column, decimalSeparator, out);
}
std::size_t FormatCell(const TGaugeRow& row, int column, std::string_view decimalSeparator, char* out) {
  return FormatGaugeCell(row, column, decimalSeparator, out);
}
std::size_t FormatCell(const TUncertainTareRow& row, int column, std::string_view decimalSeparator, char* out) {
  return FormatUncertainTareCell(row, column, decimalSeparator, out);
}

} // namespace

template <class Table>
void WriteTable(std::FILE* out, std::span<const std::string_view> header, Table& table, TOutputFormat format,
                std::string_view decimalSeparator) {
  const TLayout layout = LayoutFor(format, decimalSeparator);
  // A separator that would need quoting is rare enough to take the slow path.
  const bool cellsNeedQuoting = NeedsQuotes(layout, decimalSeparator);
  const int columns = static_cast<int>(header.size());

  TOutputBuffer buffer(out);
  for (int column = 0; column < columns; ++column) {
    if (column != 0)
      buffer.Append(layout.FieldSeparator);
    AppendField(buffer, layout, header[static_cast<std::size_t>(column)]);
  }
  buffer.Append(layout.LineEnd);

  const std::size_t cellRoom = TareCellMaxChars + decimalSeparator.size();
  std::string quoted(cellRoom, '\0');
  while (!table.Done()) {
    const auto row = table.Next();
    for (int column = 0; column < columns; ++column) {
      if (column != 0)
        buffer.Append(layout.FieldSeparator);
      if (cellsNeedQuoting) {
        const std::size_t length = FormatCell(row, column, decimalSeparator, quoted.data());
        AppendField(buffer, layout, std::string_view(quoted.data(), length));
      } else {
        char* cell = buffer.Reserve(cellRoom);
        buffer.Commit(FormatCell(row, column, decimalSeparator, cell));
      }
    }
    buffer.Append(layout.LineEnd);
  }
  buffer.Finish();
}

template void WriteTable(std::FILE*, std::span<const std::string_view>, TTareTable&, TOutputFormat, std::string_view);
template void WriteTable(std::FILE*, std::span<const std::string_view>, TVolumeStepTable&, TOutputFormat,
                         std::string_view);
template void WriteTable(std::FILE*, std::span<const std::string_view>, TGaugeTable&, TOutputFormat,
                         std::string_view);
template void WriteTable(std::FILE*, std::span<const std::string_view>, TUncertainTareTable&, TOutputFormat,
                         std::string_view);

void WriteTareTable(std::FILE* out, const TCavityProfile& profile, int levelStepMm, TOutputFormat format,
                    std::string_view decimalSeparator) {
  TTareTable table(profile, levelStepMm);
  WriteTable(out, TareHeader, table, format, decimalSeparator);
}

void WriteValue(std::FILE* out, double value, std::string_view decimalSeparator) {
  TOutputBuffer buffer(out);
  char* cell = buffer.Reserve(GeneralFormatMaxChars + decimalSeparator.size());
  buffer.Commit(FormatGeneral(value, decimalSeparator, cell));
  buffer.Append("\n");
  buffer.Finish();
}

double TareTableTotal(const TCavityProfile& profile, int levelStepMm) {
  TTareTable table(profile, levelStepMm);
  TTareRow last;
  while (!table.Done())
    last = table.Next();
  return last.Litres;
}

} // namespace torotare::tables
