#include "line/csv_records.h"

#include "model/errors.h"
#include "tables/text_output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace torotare::line {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string NameList(std::span<const std::string_view> names) {
  std::string list;
  for (std::string_view name : names)
    list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

} // namespace

std::string FileLineMessage(std::string_view fileName, int lineNumber, std::string_view column, std::string_view what) {
  return tables::OneLine(std::string(fileName) + (lineNumber > 0 ? ":" + std::to_string(lineNumber) : std::string()) +
                         ": " + (column.empty() ? std::string() : "column '" + std::string(column) + "': ") +
                         std::string(what));
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

TCsvRecords::TCsvRecords(std::istream& in, std::string fileName, TRaise raise)
    : In(in), File(std::move(fileName)), Raise(raise) {
  // A byte-order mark is how many editors mark a file as UTF-8: not part of the first name.
  static constexpr char Bom[] = "\xEF\xBB\xBF";
  std::streambuf& buffer = *In.rdbuf();
  int matched = 0;
  while (matched < 3 && buffer.sgetc() == static_cast<unsigned char>(Bom[matched])) {
    buffer.sbumpc();
    ++matched;
  }
  if (matched != 0 && matched != 3)
    Fail(1, "", "the file is not UTF-8 text");
}

std::ifstream OpenCsvFile(const std::string& path, TCsvRecords::TRaise raise) {
  const auto fail = [&](const std::string& what) {
    raise(path, 0, "", what);
    throw Exception(FileLineMessage(path, 0, "", what)); // a raise that returned
  };
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    fail("a folder, not a file");
  std::ifstream file(path, std::ios::binary);
  if (!file)
    fail(std::string("cannot open the file: ") + std::strerror(errno));
  return file;
}

void TCsvRecords::Fail(int lineNumber, std::string_view column, std::string_view what) const {
  Raise(File, lineNumber, column, what);
  throw Exception(FileLineMessage(File, lineNumber, column, what)); // a raise that returned
}

std::string_view TCsvRecords::ColumnOf(std::size_t index) const {
  return index < Names.size() ? std::string_view(Names[index]) : std::string_view();
}

int TCsvRecords::GetChar() {
  const int c = In.rdbuf()->sbumpc();
  if (c == '\n') {
    ++LineNumber;
  } else if (c == '\r') {
    // CRLF ends one line; a lone CR ends one too.
    if (In.rdbuf()->sgetc() == '\n')
      In.rdbuf()->sbumpc();
    ++LineNumber;
    return '\n';
  }
  return c;
}

// One record: fields up to the end of a line outside quotes. Blank lines,
// and lines of delimiters alone, give no record. Before the header the
// delimiter is not known: either ',' or ';' ends a field, and the header must
// not use both.
bool TCsvRecords::ReadFields(std::vector<TCsvField>& fields) {
  using Traits = std::char_traits<char>;
  const int eof = Traits::eof();
  for (;;) {
    fields.clear();
    int c = GetChar();
    if (c == eof)
      return false;
    const int recordLine = c == '\n' ? LineNumber - 1 : LineNumber;
    bool comma = false, semicolon = false;
    for (;;) {
      TCsvField field{std::string(), c == '\n' ? LineNumber - 1 : LineNumber};
      // The column a fault in this field belongs to, once the header has named them.
      const std::string_view column = ColumnOf(fields.size());
      // Leading blanks, and a quote after them: blanks around a quoted field are not part of it.
      while (c != eof && IsBlank(static_cast<char>(c))) {
        field.Text.push_back(static_cast<char>(c));
        c = GetChar();
      }
      if (c == '"') {
        field.Quoted = true;
        field.Text.clear();
        for (;;) {
          c = GetChar();
          if (c == eof)
            Fail(field.LineNumber, column, "a quoted field has no closing quote");
          if (c == '"') {
            c = GetChar();
            if (c != '"')
              break;
          }
          field.Text.push_back(static_cast<char>(c));
        }
        while (c != eof && IsBlank(static_cast<char>(c)))
          c = GetChar();
      }
      const auto endsField = [&](int ch) { return AtStart ? ch == ',' || ch == ';' : ch == FieldDelimiter; };
      while (c != eof && c != '\n' && !endsField(c)) {
        if (field.Quoted)
          Fail(field.LineNumber, column, "text after a closing quote (a field in quotes ends at its closing quote)");
        if (c == '"')
          Fail(field.LineNumber, column,
               "a quote inside a field: put the whole field in quotes and write each quote in it twice");
        field.Text.push_back(static_cast<char>(c));
        c = GetChar();
      }
      fields.push_back(std::move(field));
      if (c == eof || c == '\n')
        break;
      (c == ',' ? comma : semicolon) = true;
      c = GetChar();
    }
    const bool blank =
        std::ranges::all_of(fields, [](const TCsvField& f) { return !f.Quoted && Trimmed(f.Text).empty(); });
    if (blank)
      continue;
    if (AtStart) {
      if (comma && semicolon)
        Fail(recordLine, "", "the header row uses both ',' and ';' between its column names");
      if (comma || semicolon)
        FieldDelimiter = comma ? ',' : ';';
    }
    return true;
  }
}

void TCsvRecords::SetDelimiter(char delimiter) {
  FieldDelimiter = delimiter;
  AtStart = false;
}

std::vector<std::size_t> TCsvRecords::ReadHeader(std::span<const std::string_view> names, std::string_view fileKind) {
  std::vector<TCsvField> header;
  if (!ReadFields(header))
    Fail(0, "", "the file is empty: its first line names the columns (" + NameList(names) + ")");
  AtStart = false;
  HeaderLineNumber = header.front().LineNumber;

  // Spreadsheets write empty columns after the last one as empty fields.
  while (header.size() > 1 && Trimmed(header.back().Text).empty())
    header.pop_back();
  std::vector<std::size_t> columns;
  std::vector<bool> seen(names.size());
  for (const TCsvField& field : header) {
    const std::string name = LowerAscii(Trimmed(field.Text));
    if (name.empty())
      Fail(field.LineNumber, "",
           "field " + std::to_string(columns.size() + 1) + " of the header names no column (a delimiter too many?)");
    const auto known = std::ranges::find(names, name);
    if (known == names.end())
      Fail(field.LineNumber, Trimmed(field.Text),
           "not a column of " + std::string(fileKind) + " (" + NameList(names) + ")");
    const auto index = static_cast<std::size_t>(known - names.begin());
    if (seen[index])
      Fail(field.LineNumber, name, "named twice in the header");
    seen[index] = true;
    columns.push_back(index);
    Names.push_back(name);
  }
  return columns;
}

bool TCsvRecords::ReadRecord(std::vector<TCsvField>& fields, std::string_view decimalSeparator) {
  if (!ReadFields(fields))
    return false;
  const int recordLine = fields.front().LineNumber;
  const std::string count = "the line has " + std::to_string(fields.size()) +
                            (fields.size() == 1 ? " field" : " fields") + ", the header names " +
                            std::to_string(Names.size());
  if (fields.size() < Names.size())
    Fail(recordLine, Names[fields.size()], "missing: " + count);
  // Fields past the header's columns may only be blank, as a spreadsheet
  // writes them; the first one that is not is named.
  for (std::size_t extra = Names.size(); extra < fields.size(); ++extra) {
    if (Trimmed(fields[extra].Text).empty())
      continue;
    std::string what = "field " + std::to_string(extra + 1) + ": " + count;
    if (FieldDelimiter == ',' && decimalSeparator == ",")
      what += " (a number with a decimal comma goes in quotes, or use ';' between fields)";
    Fail(fields[extra].LineNumber, "", what);
  }
  return true;
}

} // namespace torotare::line
