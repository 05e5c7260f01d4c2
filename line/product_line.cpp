#include "line/product_line.h"

#include "tables/text_output.h"
#include "tables/value_rules.h"
#include "export/utf8_text.h"
#include "model/number_text.h"

#include <algorithm>

namespace torotare::line {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Well-formed UTF-8: the name reaches sheet names, certificates and terminals.
bool IsUtf8(std::string_view text) {
  const std::string name(text);
  for (std::size_t at = 0; at < name.size();) {
    const xls::TUtf8Char c = xls::DecodeUtf8(name, at);
    if (c.Code == U'\uFFFD' && c.Length == 1)
      return false; // a stray byte, not a U+FFFD written in the file
    at += c.Length;
  }
  return true;
}

bool HasControlCharacter(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return true;
  return false;
}

std::string AllColumnNames() {
  std::string names;
  for (std::string_view name : LineColumnNames)
    names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

constexpr bool IsRequired(TLineColumn column) {
  return column != TLineColumn::Shape && column != TLineColumn::Fullness && column != TLineColumn::Step;
}

} // namespace

std::string_view ColumnName(TLineColumn column) { return LineColumnNames[static_cast<std::size_t>(column)]; }

EProductLineError::EProductLineError(std::string_view fileName, int lineNumber, std::string_view column,
                                     std::string_view what)
    : Exception(tables::OneLine(std::string(fileName) + (lineNumber > 0 ? ":" + std::to_string(lineNumber) : std::string()) +
                        ": " + (column.empty() ? std::string() : "column '" + std::string(column) + "': ") +
                        std::string(what))),
      Line(lineNumber), BlamedColumn(column) {}

TProductLineReader::TProductLineReader(std::istream& in, std::string fileName, std::string decimalSeparator)
    : In(in), File(std::move(fileName)), DecimalSeparator(std::move(decimalSeparator)) {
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
  ReadHeader();
}

void TProductLineReader::Fail(int lineNumber, std::string_view column, std::string_view what) const {
  throw EProductLineError(File, lineNumber, column, what);
}

int TProductLineReader::GetChar() {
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
bool TProductLineReader::ReadRecord(std::vector<TField>& fields) {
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
      TField field{std::string(), c == '\n' ? LineNumber - 1 : LineNumber};
      // The column a fault in this field belongs to, once the header has named them.
      const std::string_view column =
          !AtStart && fields.size() < Columns.size() ? ColumnName(Columns[fields.size()]) : std::string_view();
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
      const auto endsField = [&](int ch) {
        return AtStart ? ch == ',' || ch == ';' : ch == FieldDelimiter;
      };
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
    const bool blank = std::ranges::all_of(fields, [](const TField& f) { return !f.Quoted && Trimmed(f.Text).empty(); });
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

void TProductLineReader::ReadHeader() {
  std::vector<TField> header;
  if (!ReadRecord(header))
    Fail(0, "", "the file is empty: its first line names the columns (" + AllColumnNames() + ")");
  AtStart = false;

  // Spreadsheets write empty columns after the last one as empty fields.
  while (header.size() > 1 && Trimmed(header.back().Text).empty())
    header.pop_back();
  bool seen[LineColumnCount] = {};
  for (const TField& field : header) {
    const std::string name = LowerAscii(Trimmed(field.Text));
    if (name.empty())
      Fail(field.LineNumber, "",
           "field " + std::to_string(Columns.size() + 1) + " of the header names no column (a delimiter too many?)");
    int index = 0;
    while (index < LineColumnCount && LineColumnNames[static_cast<std::size_t>(index)] != name)
      ++index;
    if (index == LineColumnCount)
      Fail(field.LineNumber, Trimmed(field.Text), "not a column of a product line (" + AllColumnNames() + ")");
    if (seen[index])
      Fail(field.LineNumber, name, "named twice in the header");
    seen[index] = true;
    Columns.push_back(static_cast<TLineColumn>(index));
  }
  for (int index = 0; index < LineColumnCount; ++index)
    if (!seen[index] && IsRequired(static_cast<TLineColumn>(index)))
      Fail(header.front().LineNumber, LineColumnNames[static_cast<std::size_t>(index)], "missing from the header");
}

void TProductLineReader::ReadCell(TProductModel& model, TCells& cells, TLineColumn column, const TField& field) {
  const std::string_view name = ColumnName(column);
  const std::string_view text = Trimmed(field.Text);
  const auto whole = [&](int& target, const tables::TValueRule& rule) {
    if (text.empty())
      return; // the default
    const std::optional<int> value = tables::ReadWhole(text, rule);
    if (!value)
      Fail(field.LineNumber, name, tables::TakesNot(rule, text, DecimalSeparator));
    target = *value;
  };
  const auto length = [&] {
    try {
      return StrToFloat(field.Text, DecimalSeparator);
    } catch (const EConvertError& e) {
      Fail(field.LineNumber, name, e.what());
    }
  };

  switch (column) {
  case TLineColumn::Model:
    if (text.empty())
      Fail(field.LineNumber, name, "the model has no name");
    if (!IsUtf8(text))
      Fail(field.LineNumber, name, "the name is not UTF-8 text");
    if (HasControlCharacter(text))
      Fail(field.LineNumber, name, "the name holds a line break, tab or other control character");
    model.Name = text;
    break;
  case TLineColumn::Outer: cells.Outer = length(); break;
  case TLineColumn::Inner: cells.Inner = length(); break;
  case TLineColumn::Height: cells.Height = length(); break;
  case TLineColumn::Wall: {
    const long double wall = length();
    try {
      cells.Wall = RoundedWallThickness(wall);
    } catch (const EMathError& e) {
      Fail(field.LineNumber, name, e.what());
    }
    break;
  }
  case TLineColumn::Shape: whole(cells.Shape, tables::SliderPositionRule); break;
  case TLineColumn::Fullness: whole(cells.Fullness, tables::SliderPositionRule); break;
  case TLineColumn::Step: whole(model.LevelStepMm, tables::LevelStepRule); break;
  }
}

std::optional<TProductModel> TProductLineReader::Next() {
  if (!ReadRecord(Record))
    return std::nullopt;

  const int recordLine = Record.front().LineNumber;
  const std::string count = "the line has " + std::to_string(Record.size()) +
                            (Record.size() == 1 ? " field" : " fields") + ", the header names " +
                            std::to_string(Columns.size());
  if (Record.size() < Columns.size())
    Fail(recordLine, ColumnName(Columns[Record.size()]), "missing: " + count);
  // Fields past the header's columns may only be blank, as a spreadsheet
  // writes them; the first one that is not is named.
  for (std::size_t extra = Columns.size(); extra < Record.size(); ++extra) {
    if (Trimmed(Record[extra].Text).empty())
      continue;
    std::string what = "field " + std::to_string(extra + 1) + ": " + count;
    if (FieldDelimiter == ',' && DecimalSeparator == ",")
      what += " (a number with a decimal comma goes in quotes, or use ';' between fields)";
    Fail(Record[extra].LineNumber, "", what);
  }

  TProductModel model;
  model.LineNumber = recordLine;
  TCells cells;
  for (std::size_t i = 0; i < Columns.size(); ++i)
    ReadCell(model, cells, Columns[i], Record[i]);
  model.Tank = MakeTank(cells.Outer, cells.Inner, cells.Height, cells.Wall, cells.Shape, cells.Fullness);

  const auto [earlier, added] = LineOfName.try_emplace(model.Name, recordLine);
  if (!added)
    Fail(recordLine, ColumnName(TLineColumn::Model),
         "'" + model.Name + "' is already the model on line " + std::to_string(earlier->second));
  return model;
}

} // namespace torotare::line
