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

void WriteTable(std::FILE* out, const TTable& table, const TNumberFormat& numbers, TOutputFormat format) {
  assert(format != TOutputFormat::Json);
  const TUnits& units = numbers.Units;
  const TLayout layout = LayoutFor(format, numbers);
  // A separator that would need quoting is rare enough to take the slow path.
  const bool cellsNeedQuoting = NeedsQuotes(layout, numbers.DecimalSeparator);
  const std::size_t columns = table.Columns.size();

  TOutputBuffer buffer(out);
  for (std::size_t column = 0; column < columns; ++column) {
    if (column != 0)
      buffer.Append(layout.FieldSeparator);
    AppendField(buffer, layout, HeaderText(table.Columns[column], units));
  }
  buffer.Append(layout.LineEnd);

  const std::size_t cellRoom = numbers.Room(CellMaxChars);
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
        const std::size_t length = FormatCell(quantity, shown, numbers, quoted.data());
        AppendField(buffer, layout, std::string_view(quoted.data(), length));
      } else {
        char* cell = buffer.Reserve(cellRoom);
        buffer.Commit(FormatCell(quantity, shown, numbers, cell));
      }
    }
    buffer.Append(layout.LineEnd);
  }
  buffer.Finish();
}

std::string TableText(const TTable& table, const TNumberFormat& numbers, TOutputFormat format) {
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
    WriteTable(memory.File, table, numbers, format);
  } catch (...) {
    (void)release();
    throw;
  }
  return release();
}

void WriteTareTable(std::FILE* out, const TCavityProfile& profile, int levelStepMm, TOutputFormat format,
                    const TNumberFormat& numbers) {
  WriteTable(out, TareTable(LevelCurve(profile), TLevelStep{TLengthUnit::Millimetre, levelStepMm}),
             TNumberFormat(numbers.DecimalSeparator), format);
}

void WriteText(std::FILE* out, std::string_view text) {
  TOutputBuffer buffer(out);
  buffer.Append(text);
  buffer.Finish();
}

void WriteValue(std::FILE* out, double value, const TNumberFormat& numbers) {
  TOutputBuffer buffer(out);
  char* cell = buffer.Reserve(numbers.Room(GeneralFormatMaxChars));
  buffer.Commit(FormatGeneral(value, numbers.DecimalSeparator, cell));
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
