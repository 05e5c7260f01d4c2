#include "line/csv_records.h"

#include "model/errors.h"
#include "save/save_error.h"
#include "tables/text_output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>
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

std::string ShortText(std::string_view text) {
  constexpr std::size_t Shown = 40;
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size() && characters < Shown; ++characters) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at; // within a character
  }
  return at == text.size() ? std::string(text) : std::string(text.substr(0, at)) + "…";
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
  try {
    while (matched < 3 && buffer.sgetc() == static_cast<unsigned char>(Bom[matched])) {
      buffer.sbumpc();
      ++matched;
    }
  } catch (const std::ios_base::failure& e) {
    FailToRead(e);
  }
  if (matched != 0 && matched != 3)
    Fail(1, "", "the file is not UTF-8 text");
}

std::string CsvFileName(const std::string& path) { return path == "-" ? "standard input" : path; }

std::ifstream OpenCsvFile(const std::string& path, TCsvRecords::TRaise raise) {
  const std::string name = CsvFileName(path);
  const auto fail = [&](const std::string& what) {
    raise(name, 0, "", what);
    throw Exception(FileLineMessage(name, 0, "", what)); // a raise that returned
  };
  // Standard input is opened anew, so that a read that fails says so, where
  // the C library's stream would end as if the file had.
  std::string opened = path;
  if (path == "-") {
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) != 0)
      fail("cannot read it: " + save::FailureReason(errno));
    opened = "/dev/stdin";
  }
  std::error_code error;
  if (std::filesystem::is_directory(opened, error))
    fail("a folder, not a file");
  errno = 0;
  std::ifstream file(opened, std::ios::binary);
  if (!file)
    fail("cannot open the file: " + save::FailureReason(errno != 0 ? errno : EIO));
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
  try {
    const int c = In.rdbuf()->sbumpc();
    if (c != '\n' && c != '\r')
      return c;
    // CRLF ends one line; a lone CR ends one too.
    if (c == '\r' && In.rdbuf()->sgetc() == '\n')
      In.rdbuf()->sbumpc();
    if (LineNumber == std::numeric_limits<int>::max())
      Fail(0, "", "the file has more lines than the program counts (" + std::to_string(LineNumber) + ")");
    ++LineNumber;
    return '\n';
  } catch (const std::ios_base::failure& e) {
    FailToRead(e);
  }
}

// The C++ library's own words name neither the file nor the cause.
void TCsvRecords::FailToRead(const std::ios_base::failure& failure) const {
  const int error = failure.code().value();
  Fail(0, "", "cannot read the file: " + save::FailureReason(error != 0 ? error : EIO));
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
  HeaderWidth = header.size();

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

bool TCsvRecords::ReadRecord(std::vector<TCsvField>& fields, const TNumberFormat& numbers) {
  if (!ReadFields(fields))
    return false;
  const int recordLine = fields.front().LineNumber;
  const std::string count = "the line has " + std::to_string(fields.size()) +
                            (fields.size() == 1 ? " field" : " fields") + ", the header names " +
                            std::to_string(Names.size());
  if (fields.size() < Names.size())
    Fail(recordLine, Names[fields.size()], "missing: " + count);
  // Fields past the header's columns may only be blank, under the header's
  // own empty fields, as a spreadsheet writes them. The first one that is
  // not blank is named; failing one, the first past the header's fields, a
  // delimiter too many (a decimal comma between two fields, say).
  if (fields.size() <= Names.size())
    return true;
  std::size_t culprit = fields.size();
  for (std::size_t extra = Names.size(); extra < fields.size() && culprit == fields.size(); ++extra)
    if (!Trimmed(fields[extra].Text).empty())
      culprit = extra;
  if (culprit == fields.size() && fields.size() > HeaderWidth)
    culprit = HeaderWidth;
  if (culprit < fields.size()) {
    std::string what = "field " + std::to_string(culprit + 1) + ": " + count;
    if (FieldDelimiter == ',' && numbers.DecimalSeparator == ",")
      what += " (a number with a decimal comma goes in quotes, or use ';' between fields)";
    Fail(fields[culprit].LineNumber, "", what);
  }
  return true;
}

} // namespace torotare::line
