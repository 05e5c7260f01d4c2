#include "tables/text_output.h"

#include "model/errors.h"
#include "save/save_error.h"

#include <cerrno>
#include <string>

namespace torotare::tables {

namespace {

[[noreturn]] void FailToWrite() {
  throw Exception("cannot write the output: " + save::FailureReason(errno != 0 ? errno : EIO));
}

} // namespace

void TOutputBuffer::Flush() {
  if (Used != 0 && std::fwrite(Buffer, 1, Used, Out) != Used)
    FailToWrite();
  Used = 0;
}

void TOutputBuffer::Finish() {
  Flush();
  if (std::fflush(Out) != 0)
    FailToWrite();
}

void TOutputBuffer::WriteDirect(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), Out) != text.size())
    FailToWrite();
}

TLayout LayoutFor(TOutputFormat format, const TNumberFormat& numbers) {
  if (format == TOutputFormat::Table)
    return {"\t", "\n", false};
  return {numbers.DecimalSeparator == "," ? ";" : ",", "\r\n", true};
}

bool NeedsQuotes(const TLayout& layout, std::string_view text) {
  return layout.Quote && text.find_first_of(std::string(layout.FieldSeparator) + "\"\r\n") != std::string_view::npos;
}

void AppendField(TOutputBuffer& out, const TLayout& layout, std::string_view text) {
  if (!NeedsQuotes(layout, text)) {
    out.Append(text);
    return;
  }
  out.Append("\"");
  for (char c : text)
    out.Append(c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1));
  out.Append("\"");
}

std::string OneLine(std::string_view text) { return OneLineText(text); }

} // namespace torotare::tables
