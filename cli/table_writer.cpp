#include "cli/table_writer.h"

#include "model/errors.h"
#include "model/tare_table.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace torotare::cli {

namespace {

// Collects output in a fixed buffer and hands it to stdio in large blocks.
class TOutputBuffer {
public:
  explicit TOutputBuffer(std::FILE* out) : Out(out) {}

  void Append(std::string_view text) {
    if (Used + text.size() > sizeof Buffer)
      Flush();
    std::memcpy(Buffer + Used, text.data(), text.size());
    Used += text.size();
  }

  // Room for one cell, written in place.
  char* Reserve(std::size_t bytes) {
    if (Used + bytes > sizeof Buffer)
      Flush();
    return Buffer + Used;
  }
  void Commit(std::size_t bytes) { Used += bytes; }

  void Flush() {
    if (Used != 0 && std::fwrite(Buffer, 1, Used, Out) != Used)
      Fail();
    Used = 0;
  }
  void Finish() {
    Flush();
    if (std::fflush(Out) != 0)
      Fail();
  }

private:
  [[noreturn]] static void Fail() {
    throw Exception(std::string("cannot write the output: ") + std::strerror(errno));
  }

  std::FILE* Out;
  std::size_t Used = 0;
  char Buffer[1 << 16];
};

struct TLayout {
  std::string_view FieldSeparator;
  std::string_view LineEnd;
  bool Quote; // RFC 4180: a field holding the delimiter, a quote or a line break goes in quotes
};

TLayout LayoutFor(TOutputFormat format, std::string_view decimalSeparator) {
  if (format == TOutputFormat::Table)
    return {"\t", "\n", false};
  return {decimalSeparator == "," ? ";" : ",", "\r\n", true};
}

void AppendField(TOutputBuffer& out, const TLayout& layout, std::string_view text) {
  const bool needsQuotes =
      layout.Quote && text.find_first_of(std::string(layout.FieldSeparator) + "\"\r\n") != std::string_view::npos;
  if (!needsQuotes) {
    out.Append(text);
    return;
  }
  out.Append("\"");
  for (char c : text)
    out.Append(c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1));
  out.Append("\"");
}

} // namespace

void WriteTareTable(std::FILE* out, const TCavityProfile& profile, int levelStepMm, TOutputFormat format,
                    std::string_view decimalSeparator) {
  TTareTable table(profile, levelStepMm);
  const TLayout layout = LayoutFor(format, decimalSeparator);
  // A separator that would need quoting is rare enough to take the slow path.
  const bool cellsNeedQuoting =
      layout.Quote && decimalSeparator.find_first_of(std::string(layout.FieldSeparator) + "\"\r\n") !=
                          std::string_view::npos;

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
