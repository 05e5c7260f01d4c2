#include "cli/table_writer.h"

#include "cli/text_output.h"
#include "model/tare_table.h"

#include <string>

namespace torotare::cli {

void WriteTareTable(std::FILE* out, const TCavityProfile& profile, int levelStepMm, TOutputFormat format,
                    std::string_view decimalSeparator) {
  TTareTable table(profile, levelStepMm);
  const TLayout layout = LayoutFor(format, decimalSeparator);
  // A separator that would need quoting is rare enough to take the slow path.
  const bool cellsNeedQuoting = NeedsQuotes(layout, decimalSeparator);

  TOutputBuffer buffer(out);
  for (int column = 0; column < TareColumnCount; ++column) {
    if (column != 0)
      buffer.Append(layout.FieldSeparator);
    AppendField(buffer, layout, TareHeader[column]);
  }
  buffer.Append(layout.LineEnd);

  const std::size_t cellRoom = TareCellMaxChars + decimalSeparator.size();
  while (!table.Done()) {
    const TTareRow row = table.Next();
    for (int column = 0; column < TareColumnCount; ++column) {
      if (column != 0)
        buffer.Append(layout.FieldSeparator);
      if (cellsNeedQuoting) {
        AppendField(buffer, layout, TareCellText(row, column, decimalSeparator));
      } else {
        char* cell = buffer.Reserve(cellRoom);
        buffer.Commit(FormatTareCell(row, column, decimalSeparator, cell));
      }
    }
    buffer.Append(layout.LineEnd);
  }
  buffer.Finish();
}

void WriteTotal(std::FILE* out, const TCavityProfile& profile, int levelStepMm, std::string_view decimalSeparator) {
  TTareTable table(profile, levelStepMm);
  TTareRow last;
  while (!table.Done())
    last = table.Next();
  TOutputBuffer buffer(out);
  char* cell = buffer.Reserve(TareCellMaxChars + decimalSeparator.size());
  buffer.Commit(FormatTareCell(last, 1, decimalSeparator, cell));
  buffer.Append("\n");
  buffer.Finish();
}

} // namespace torotare::cli
