#pragma once

#include <fstream>
#include <istream>
#include "model/number_format.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torotare::line {

// The one line a fault of a file's line gets: "FILE:LINE: column 'NAME':
// WHAT", or "FILE:LINE: WHAT" where no single column is at fault (an empty
// column), or "FILE: WHAT" for the file as a whole (line 0); control
// characters of the file's own texts written as C writes them.
std::string FileLineMessage(std::string_view fileName, int lineNumber, std::string_view column, std::string_view what);

// A cell's text as a message quotes it: cut after its first 40 characters
// (a cell may hold megabytes), with "…" where it was cut.
std::string ShortText(std::string_view text);

// Blanks (spaces and tabs) around a field dropped.
std::string_view Trimmed(std::string_view text);

// A field of a record as the file holds it.
struct TCsvField {
  std::string Text; // in quotes: without them, inner quotes single; otherwise as written, blanks included
  int LineNumber = 0;
  bool Quoted = false;
};

// The records of a CSV file that the program reads (a product line, a water
// draw): RFC 4180 in UTF-8, with or without a byte-order mark, CRLF, LF or a
// lone CR as line ends; ',' or ';' between fields, whichever the header row
// uses. Blank lines are skipped, and so are lines of nothing but delimiters
// (a spreadsheet's empty rows). Faults are raised through the reader's own
// exception, made by `raise`, so that each kind of file keeps its class.
class TCsvRecords {
public:
  // Raises the exception whose message FileLineMessage makes.
  using TRaise = void (*)(std::string_view fileName, int lineNumber, std::string_view column, std::string_view what);

  // Skips a byte-order mark; a broken one is "not UTF-8 text". `fileName`
  // names the file in messages.
  TCsvRecords(std::istream& in, std::string fileName, TRaise raise);

  // Reads the header row and takes its delimiter, then the columns it names,
  // each one of `names` (compared ignoring ASCII case, blanks around dropped)
  // at most once; empty fields after the last name are dropped, as a
  // spreadsheet writes them. Returns the index into `names` of each column,
  // in file order. `fileKind` completes "not a column of ..." ("a product
  // line"). Raises for an empty file, an unknown, empty or repeated name, a
  // header with both delimiters.
  std::vector<std::size_t> ReadHeader(std::span<const std::string_view> names, std::string_view fileKind);

  // The next record, or false after the last. Its field count is checked
  // against the header's: fewer is "missing"; more may only stand under the
  // header's own empty fields after its last column (a spreadsheet's empty
  // columns) and be blank there. The first field that is past them or not
  // blank is named, with the hint about quoting a decimal comma when
  // `numbers` writes one and so is the delimiter.
  bool ReadRecord(std::vector<TCsvField>& fields, const TNumberFormat& numbers);

  // For a file whose first row may be a header or data (an existing table):
  // the delimiter set beforehand, and each record read as it stands, with
  // no header to check it against.
  void SetDelimiter(char delimiter);
  bool ReadAnyRecord(std::vector<TCsvField>& fields) { return ReadFields(fields); }

  // The header's line: where a column is missing from it.
  int HeaderLine() const { return HeaderLineNumber; }
  const std::string& FileName() const { return File; }
  char Delimiter() const { return FieldDelimiter; }
  // The name of the column the header gave field `index`, empty past them.
  std::string_view ColumnOf(std::size_t index) const;

  [[noreturn]] void Fail(int lineNumber, std::string_view column, std::string_view what) const;

private:
  bool ReadFields(std::vector<TCsvField>& fields);
  int GetChar();
  [[noreturn]] void FailToRead(const std::ios_base::failure& failure) const;

  std::istream& In;
  std::string File;
  TRaise Raise;
  char FieldDelimiter = ',';
  int LineNumber = 1;  // of the next character to read
  int HeaderLineNumber = 0;
  std::size_t HeaderWidth = 0; // the header's fields, its empty ones after the last column included
  bool AtStart = true; // before the header: the delimiter is not known yet
  std::vector<std::string> Names; // of each column of the header, in file order
};

// The CSV file at `path` ("-": standard input), opened to be read. A folder,
// a closed standard input, or a file that does not open, is raised through
// `raise` naming the file ("standard input"), as its faults are; so is a
// read that fails later (TCsvRecords).
std::ifstream OpenCsvFile(const std::string& path, TCsvRecords::TRaise raise);

// How messages name the file at `path`: "standard input" for "-".
std::string CsvFileName(const std::string& path);

} // namespace torotare::line
