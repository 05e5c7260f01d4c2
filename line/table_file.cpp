#include "line/table_file.h"

#include "line/csv_records.h"
#include "model/number_text.h"

#include <freexl.h>
#include <glib.h>
#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace torotare::line {

namespace {

// A cell as any of the formats gives it.
struct TRawCell {
  enum class TKind { Empty, Number, Text };
  TKind Kind = TKind::Empty;
  double Number = 0;
  std::string Text;
};

struct TRawRow {
  int Line = 0; // CSV line, or the sheet's row from 1
  std::vector<TRawCell> Cells;
};

[[noreturn]] void Fail(std::string_view file, int line, std::string_view column, std::string_view what) {
  throw ETableFileError(file, line, column, what);
}

void RaiseTableFileError(std::string_view fileName, int lineNumber, std::string_view column, std::string_view what) {
  Fail(fileName, lineNumber, column, what);
}

std::string ColumnLetters(std::size_t column) {
  std::string letters;
  for (std::size_t c = column + 1; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters;
}

// "B7", from the column's index and the row's number.
std::size_t ColumnIndex(std::string_view reference) {
  std::size_t column = 0;
  for (const char c : reference) {
    if (c < 'A' || c > 'Z')
      break;
    column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
  }
  return column == 0 ? 0 : column - 1;
}

struct TObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using TObjectPtr = std::unique_ptr<T, TObjectUnref>;

// A zip member's bytes, or none when it is not there.
std::optional<std::string> ReadMember(GsfInfile* zip, const std::string& name) {
  gchar** parts = g_strsplit(name.c_str(), "/", -1);
  TObjectPtr<GsfInput> input(gsf_infile_child_by_aname(zip, const_cast<const char**>(parts)));
  g_strfreev(parts);
  if (!input)
    return std::nullopt;
  const gsf_off_t size = gsf_input_size(input.get());
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (size > 0 && !gsf_input_read(input.get(), static_cast<std::size_t>(size), reinterpret_cast<guint8*>(bytes.data())))
    return std::nullopt;
  return bytes;
}

// GMarkup over one part: each element's start with its attributes, its text,
// and its end, by callbacks that the parts' readers below keep small.
struct TXmlHandler {
  virtual ~TXmlHandler() = default;
  virtual void Start(std::string_view element, const gchar** names, const gchar** values) = 0;
  virtual void Text(std::string_view) {}
  virtual void End(std::string_view) {}
};

std::string_view LocalName(std::string_view element) {
  const auto colon = element.find(':');
  return colon == std::string_view::npos ? element : element.substr(colon + 1);
}

const char* Attribute(const gchar** names, const gchar** values, std::string_view name) {
  for (; *names; ++names, ++values)
    if (LocalName(*names) == name)
      return *values;
  return nullptr;
}

bool ParseXml(const std::string& bytes, TXmlHandler& handler) {
  GMarkupParser parser{};
  parser.start_element = [](GMarkupParseContext*, const gchar* element, const gchar** names, const gchar** values,
                            gpointer data, GError**) {
    static_cast<TXmlHandler*>(data)->Start(LocalName(element), names, values);
  };
  parser.end_element = [](GMarkupParseContext*, const gchar* element, gpointer data, GError**) {
    static_cast<TXmlHandler*>(data)->End(LocalName(element));
  };
  parser.text = [](GMarkupParseContext*, const gchar* text, gsize length, gpointer data, GError**) {
    static_cast<TXmlHandler*>(data)->Text(std::string_view(text, length));
  };
  GMarkupParseContext* context = g_markup_parse_context_new(&parser, G_MARKUP_PREFIX_ERROR_POSITION, &handler, nullptr);
  GError* error = nullptr;
  const bool ok = g_markup_parse_context_parse(context, bytes.data(), static_cast<gssize>(bytes.size()), &error) &&
                  g_markup_parse_context_end_parse(context, &error);
  if (error)
    g_error_free(error);
  g_markup_parse_context_free(context);
  return ok;
}

std::vector<TRawRow> ReadXlsx(const std::string& path) {
  const auto broken = [&](const std::string& what) { Fail(path, 0, "", "not a workbook that can be read: " + what); };
  gsf_init();
  GError* error = nullptr;
  TObjectPtr<GsfInput> file(gsf_input_stdio_new(path.c_str(), &error));
  if (!file) {
    const std::string what = error ? error->message : "cannot open the file";
    if (error)
      g_error_free(error);
    Fail(path, 0, "", what);
  }
  TObjectPtr<GsfInfile> zip(gsf_infile_zip_new(file.get(), &error));
  if (!zip) {
    if (error)
      g_error_free(error);
    broken("its zip does not open");
  }

  // The first sheet: workbook.xml names it, its relationships say where it is.
  struct TFirstSheet final : TXmlHandler {
    std::string Id;
    void Start(std::string_view element, const gchar** names, const gchar** values) override {
      if (element == "sheet" && Id.empty())
        if (const char* id = Attribute(names, values, "id"))
          Id = id;
    }
  } first;
  const auto workbook = ReadMember(zip.get(), "xl/workbook.xml");
  if (!workbook || !ParseXml(*workbook, first) || first.Id.empty())
    broken("xl/workbook.xml names no sheet");
  struct TRelationships final : TXmlHandler {
    std::string Id, Target;
    void Start(std::string_view element, const gchar** names, const gchar** values) override {
      const char* id = Attribute(names, values, "Id");
      const char* target = Attribute(names, values, "Target");
      if (element == "Relationship" && id && target && Id == id)
        Target = target;
    }
  } relationships;
  relationships.Id = first.Id;
  std::string sheetPath = "xl/worksheets/sheet1.xml";
  if (const auto rels = ReadMember(zip.get(), "xl/_rels/workbook.xml.rels"); rels && ParseXml(*rels, relationships) &&
                                                                               !relationships.Target.empty())
    sheetPath = relationships.Target.front() == '/' ? relationships.Target.substr(1) : "xl/" + relationships.Target;

  struct TSharedStrings final : TXmlHandler {
    std::vector<std::string> Strings;
    bool InText = false;
    void Start(std::string_view element, const gchar**, const gchar**) override {
      if (element == "si")
        Strings.emplace_back();
      InText = element == "t";
    }
    void Text(std::string_view text) override {
      if (InText && !Strings.empty())
        Strings.back() += text;
    }
    void End(std::string_view element) override {
      if (element == "t")
        InText = false;
    }
  } shared;
  if (const auto strings = ReadMember(zip.get(), "xl/sharedStrings.xml"); strings && !ParseXml(*strings, shared))
    broken("xl/sharedStrings.xml is not XML");

  struct TCells final : TXmlHandler {
    const std::vector<std::string>* Shared = nullptr;
    std::vector<TRawRow> Rows;
    std::string Type, Value;
    std::size_t Column = 0;
    bool InValue = false, InCell = false;
    void Start(std::string_view element, const gchar** names, const gchar** values) override {
      if (element == "row") {
        const char* r = Attribute(names, values, "r");
        Rows.push_back({r ? std::atoi(r) : static_cast<int>(Rows.size()) + 1, {}});
      } else if (element == "c" && !Rows.empty()) {
        const char* r = Attribute(names, values, "r");
        const char* t = Attribute(names, values, "t");
        Column = r ? ColumnIndex(r) : Rows.back().Cells.size();
        Type = t ? t : "n";
        Value.clear();
        InCell = true;
      } else if (InCell && (element == "v" || element == "t")) {
        InValue = true;
      }
    }
    void Text(std::string_view text) override {
      if (InValue)
        Value += text;
    }
    void End(std::string_view element) override {
      if (element == "v" || element == "t")
        InValue = false;
      if (element != "c" || !InCell)
        return;
      InCell = false;
      TRawCell cell;
      if (Type == "s") {
        const std::size_t index = std::strtoul(Value.c_str(), nullptr, 10);
        cell.Kind = TRawCell::TKind::Text;
        cell.Text = index < Shared->size() ? (*Shared)[index] : std::string();
      } else if (Type == "inlineStr" || Type == "str") {
        cell.Kind = TRawCell::TKind::Text;
        cell.Text = Value;
      } else if (!Value.empty()) {
        // The file's numbers are written with a point, whatever the locale.
        char* end = nullptr;
        cell.Number = g_ascii_strtod(Value.c_str(), &end);
        cell.Kind = end && *end == '\0' ? TRawCell::TKind::Number : TRawCell::TKind::Text;
        cell.Text = Value;
      }
      auto& cells = Rows.back().Cells;
      if (cells.size() <= Column)
        cells.resize(Column + 1);
      cells[Column] = std::move(cell);
    }
  } cells;
  cells.Shared = &shared.Strings;
  const auto sheet = ReadMember(zip.get(), sheetPath);
  if (!sheet)
    broken(sheetPath + " is missing");
  if (!ParseXml(*sheet, cells))
    broken(sheetPath + " is not XML");
  return std::move(cells.Rows);
}

std::vector<TRawRow> ReadXls(const std::string& path) {
  const void* handle = nullptr;
  const int opened = freexl_open(path.c_str(), &handle);
  struct TClose {
    const void* Handle;
    ~TClose() {
      if (Handle)
        freexl_close(Handle);
    }
  } close{handle};
  if (opened != FREEXL_OK)
    Fail(path, 0, "", "not an Excel 97-2003 workbook that can be read (libfreexl's error " + std::to_string(opened) + ")");
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
    Fail(path, 0, "", "the workbook's first sheet cannot be read");
  std::vector<TRawRow> table;
  for (unsigned int r = 0; r < rows; ++r) {
    TRawRow row{static_cast<int>(r) + 1, std::vector<TRawCell>(columns)};
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue value;
      if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
        continue;
      TRawCell& cell = row.Cells[c];
      switch (value.type) {
      case FREEXL_CELL_INT:
        cell = {TRawCell::TKind::Number, static_cast<double>(value.value.int_value), {}};
        break;
      case FREEXL_CELL_DOUBLE:
        cell = {TRawCell::TKind::Number, value.value.double_value, {}};
        break;
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME:
        cell = {TRawCell::TKind::Text, 0, value.value.text_value ? value.value.text_value : ""};
        break;
      default:
        break;
      }
    }
    table.push_back(std::move(row));
  }
  return table;
}

std::vector<TRawRow> ReadCsv(std::istream& in, const std::string& fileName) {
  // The delimiter from the first line that holds anything: ';' where it has
  // one (a decimal comma then needs no quotes), otherwise ','.
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  char delimiter = ',';
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view line(text.data() + start, end - start);
    if (Trimmed(line).find_first_not_of(",;") != std::string_view::npos) {
      if (line.find(';') != std::string_view::npos)
        delimiter = ';';
      break;
    }
    start = end + 1;
  }
  std::istringstream again(text);
  TCsvRecords records(again, fileName, RaiseTableFileError);
  records.SetDelimiter(delimiter);
  std::vector<TRawRow> rows;
  std::vector<TCsvField> fields;
  while (records.ReadAnyRecord(fields)) {
    TRawRow row{fields.front().LineNumber, {}};
    for (const TCsvField& field : fields) {
      const std::string_view value = Trimmed(field.Text);
      row.Cells.push_back(value.empty() ? TRawCell{} : TRawCell{TRawCell::TKind::Text, 0, std::string(value)});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The name, folded (GLib's Unicode case folding), matches a stem of a level
// or litres column: the English, Russian and Ukrainian names and units, a
// unit in brackets after them allowed.
enum class TRole { Other, Level, Litres };

TRole RoleOf(const std::string& name) {
  gchar* folded = g_utf8_casefold(name.c_str(), -1);
  std::string key(folded);
  g_free(folded);
  key = std::string(Trimmed(key));
  const auto startsWith = [&](std::string_view stem) {
    if (key.compare(0, stem.size(), stem) != 0)
      return false;
    // A whole word: the stem alone, or followed by a blank, a bracket or a comma.
    return key.size() == stem.size() || key[stem.size()] == ' ' || key[stem.size()] == '(' || key[stem.size()] == ',' ||
           stem.size() > 2;
  };
  for (const std::string_view stem : {"level", "mm", "мм", "уровень", "рівень", "высота", "висота"})
    if (startsWith(stem))
      return TRole::Level;
  for (const std::string_view stem : {"litre", "liter", "l", "л", "литр", "літр", "volume", "объём", "объем",
                                      "об'єм", "обсяг"})
    if (startsWith(stem))
      return TRole::Litres;
  return TRole::Other;
}

bool ReadsAsNumber(const TRawCell& cell, const TNumberFormat& numbers, double& value) {
  if (cell.Kind == TRawCell::TKind::Number) {
    value = cell.Number;
    return true;
  }
  if (cell.Kind != TRawCell::TKind::Text)
    return false;
  try {
    value = static_cast<double>(numbers.Read(cell.Text));
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

TExistingTable Interpret(std::vector<TRawRow> rows, std::string fileName, TTableFormat format,
                         const TNumberFormat& numbers) {
  const bool sheet = format != TTableFormat::Csv;
  std::erase_if(rows, [](const TRawRow& row) {
    return std::ranges::all_of(row.Cells, [](const TRawCell& c) {
      return c.Kind == TRawCell::TKind::Empty || (c.Kind == TRawCell::TKind::Text && Trimmed(c.Text).empty());
    });
  });
  if (rows.empty())
    Fail(fileName, 0, "", "the table is empty: it needs a reading and its litres on each row");

  std::optional<std::size_t> levelColumn, litresColumn;
  std::string levelName = "level", litresName = "litres";
  std::size_t first = 0;
  const TRawRow& top = rows.front();
  double ignored = 0;
  const bool header = std::ranges::any_of(top.Cells, [&](const TRawCell& c) {
    return c.Kind == TRawCell::TKind::Text && !ReadsAsNumber(c, numbers, ignored);
  });
  if (header) {
    first = 1;
    for (std::size_t c = 0; c < top.Cells.size(); ++c) {
      if (top.Cells[c].Kind != TRawCell::TKind::Text)
        continue;
      const TRole role = RoleOf(top.Cells[c].Text);
      std::optional<std::size_t>& column = role == TRole::Level ? levelColumn : litresColumn;
      if (role == TRole::Other)
        continue;
      if (column)
        Fail(fileName, top.Line, std::string(Trimmed(top.Cells[c].Text)),
             "a second column of " + std::string(role == TRole::Level ? "levels" : "litres"));
      column = c;
      (role == TRole::Level ? levelName : litresName) = std::string(Trimmed(top.Cells[c].Text));
    }
    if (!levelColumn)
      Fail(fileName, top.Line, "", "no column of levels in the header (level, mm, мм, уровень, рівень)");
    if (!litresColumn)
      Fail(fileName, top.Line, "", "no column of litres in the header (litres, l, л, литры, літри, volume)");
  } else {
    std::size_t filled = 0;
    for (const TRawCell& c : top.Cells)
      filled += c.Kind != TRawCell::TKind::Empty;
    if (filled == 2) {
      litresColumn = 0; // the export's columns: litres, then the level
      levelColumn = 1;
    } else if (filled == 3) {
      litresColumn = 1; // the grid's: row number, litres, level
      levelColumn = 2;
    } else {
      Fail(fileName, top.Line, "",
           "a table without a header has two columns (litres, level) or three (row, litres, level), not " +
               std::to_string(filled));
    }
  }

  TExistingTable table;
  table.FileName = std::move(fileName);
  table.Format = format;
  for (std::size_t r = first; r < rows.size(); ++r) {
    const TRawRow& row = rows[r];
    double values[2] = {};
    const std::size_t columns[2] = {*levelColumn, *litresColumn};
    const std::string* names[2] = {&levelName, &litresName};
    for (int k = 0; k < 2; ++k) {
      const std::string where = sheet ? "cell " + ColumnLetters(columns[k]) + std::to_string(row.Line) + ": " : "";
      const TRawCell empty;
      const TRawCell& cell = columns[k] < row.Cells.size() ? row.Cells[columns[k]] : empty;
      if (cell.Kind == TRawCell::TKind::Empty)
        Fail(table.FileName, row.Line, *names[k], where + "missing");
      if (!ReadsAsNumber(cell, numbers, values[k]) || !std::isfinite(values[k]))
        Fail(table.FileName, row.Line, *names[k], where + "'" + cell.Text + "' is not a number");
    }
    if (values[0] < 0)
      Fail(table.FileName, row.Line, levelName, "a level cannot be negative");
    if (values[1] < 0)
      Fail(table.FileName, row.Line, litresName, "litres cannot be negative");
    table.Points.push_back({values[0], values[1]});
    table.LineNumbers.push_back(row.Line);
  }
  if (table.Points.empty())
    Fail(table.FileName, 0, "", "the table has a header and no rows");
  return table;
}

} // namespace

ETableFileError::ETableFileError(std::string_view fileName, int lineNumber, std::string_view column,
                                 std::string_view what)
    : Exception(FileLineMessage(fileName, lineNumber, column, what)) {}

TExistingTable ReadExistingTableCsv(std::istream& in, std::string fileName, const TNumberFormat& numbers) {
  std::vector<TRawRow> rows = ReadCsv(in, fileName);
  return Interpret(std::move(rows), std::move(fileName), TTableFormat::Csv, numbers);
}

TExistingTable ReadExistingTable(const std::string& path, const TNumberFormat& numbers) {
  std::ifstream file = OpenCsvFile(path, RaiseTableFileError);
  char magic[4] = {};
  file.read(magic, 4);
  const std::streamsize got = file.gcount();
  if (got == 4 && std::memcmp(magic, "PK\x03\x04", 4) == 0)
    return Interpret(ReadXlsx(path), path, TTableFormat::Xlsx, numbers);
  if (got == 4 && std::memcmp(magic, "\xD0\xCF\x11\xE0", 4) == 0)
    return Interpret(ReadXls(path), path, TTableFormat::Xls, numbers);
  file.clear();
  file.seekg(0);
  return ReadExistingTableCsv(file, path, numbers);
}

} // namespace torotare::line
