#pragma once


#include "model/number_format.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace torotare::tables {

// How a table is printed: tab-separated, RFC 4180 CSV, or one JSON object.
enum class TOutputFormat { Table, Csv, Json };

// Collects output in a fixed buffer and hands it to stdio in large blocks.
// Raises Exception when the output cannot be written.
class TOutputBuffer {
public:
  explicit TOutputBuffer(std::FILE* out) : Out(out) {}
  TOutputBuffer(const TOutputBuffer&) = delete;
  TOutputBuffer& operator=(const TOutputBuffer&) = delete;

  void Append(std::string_view text) {
    if (Used + text.size() > sizeof Buffer)
      Flush();
    if (text.size() > sizeof Buffer) {
      WriteDirect(text);
      return;
    }
    std::memcpy(Buffer + Used, text.data(), text.size());
    Used += text.size();
  }

  // Room for one cell, written in place; `bytes` must be well below the buffer's size.
  char* Reserve(std::size_t bytes) {
    if (Used + bytes > sizeof Buffer)
      Flush();
    return Buffer + Used;
  }
  void Commit(std::size_t bytes) { Used += bytes; }

  void Flush();
  void Finish();

private:
  void WriteDirect(std::string_view text);

  std::FILE* Out;
  std::size_t Used = 0;
  char Buffer[1 << 16];
};

// How the fields of a line are set apart: tabs for `Table`; RFC 4180 CSV
// (CRLF, ';' between fields under a decimal comma) for `Csv`.
struct TLayout {
  std::string_view FieldSeparator;
  std::string_view LineEnd;
  bool Quote; // RFC 4180: a field holding the delimiter, a quote or a line break goes in quotes
};

TLayout LayoutFor(TOutputFormat format, const TNumberFormat& numbers);

// Whether `text` must go in quotes under `layout`.
bool NeedsQuotes(const TLayout& layout, std::string_view text);

// `text` as one field, in quotes (inner quotes doubled) where it needs them.
void AppendField(TOutputBuffer& out, const TLayout& layout, std::string_view text);

// `text` on one line, for a message: each control character written as C
// writes it ("\n", "\t", "\x01"), so that a line break in a user's text
// cannot split the one line a failure gets.
std::string OneLine(std::string_view text);

} // namespace torotare::tables
