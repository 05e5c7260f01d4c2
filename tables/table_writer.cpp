#include "tables/table_writer.h"

#include "tables/model_tables.h"
#include "tables/text_output.h"
#include "model/number_text.h"
#include "model/tare_table.h"

#include <cassert>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace torotare::tables {

void WriteTable(std::FILE* out, const TTable& table, const TUnits& units, TOutputFormat format,
                std::string_view decimalSeparator) {
  assert(format != TOutputFormat::Json);
  const TLayout layout = LayoutFor(format, decimalSeparator);
  // A separator that would need quoting is rare enough to take the slow path.
  const bool cellsNeedQuoting = NeedsQuotes(layout, decimalSeparator);
  const std::size_t columns = table.Columns.size();

  TOutputBuffer buffer(out);
  for (std::size_t column = 0; column < columns; ++column) {
    if (column != 0)
      buffer.Append(layout.FieldSeparator);
    AppendField(buffer, layout, HeaderText(table.Columns[column], units));
  }
  buffer.Append(layout.LineEnd);

  const std::size_t cellRoom = CellMaxChars + decimalSeparator.size();
  std::string quoted(cellRoom, '\0');
  std::vector<double> values(columns);
  for (const auto rows = table.Rows(); !rows->Done();) {
    rows->Next(values);
    for (std::size_t column = 0; column < columns; ++column) {
      if (column != 0)
        buffer.Append(layout.FieldSeparator);
      const TQuantity quantity = table.Columns[column].Quantity;
      const double shown = Shown(quantity, values[column], units);
      if (cellsNeedQuoting) {
        const std::size_t length = FormatCell(quantity, shown, decimalSeparator, quoted.data());
        AppendField(buffer, layout, std::string_view(quoted.data(), length));
      } else {
        char* cell = buffer.Reserve(cellRoom);
        buffer.Commit(FormatCell(quantity, shown, decimalSeparator, cell));
      }
    }
    buffer.Append(layout.LineEnd);
  }
  buffer.Finish();
}

std::string TableText(const TTable& table, const TUnits& units, TOutputFormat format,
                      std::string_view decimalSeparator) {
  char* text = nullptr;
  std::size_t size = 0;
  struct TMemoryFile {
    std::FILE* File;
    ~TMemoryFile() {
      if (File)
        std::fclose(File);
    }
  } memory{open_memstream(&text, &size)};
  if (!memory.File)
    throw std::bad_alloc();
  const auto release = [&] {
    std::fclose(memory.File);
    memory.File = nullptr;
    std::string written(text, size);
    std::free(text);
    return written;
  };
  try {
    WriteTable(memory.File, table, units, format, decimalSeparator);
  } catch (...) {
    (void)release();
    throw;
  }
  return release();
}

void WriteTareTable(std::FILE* out, const TCavityProfile& profile, int levelStepMm, TOutputFormat format,
                    std::string_view decimalSeparator) {
  WriteTable(out, TareTable(LevelCurve(profile), TLevelStep{TLengthUnit::Millimetre, levelStepMm}), {}, format,
             decimalSeparator);
}

void WriteText(std::FILE* out, std::string_view text) {
  TOutputBuffer buffer(out);
  buffer.Append(text);
  buffer.Finish();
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
