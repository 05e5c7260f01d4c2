#include "workbook/xlsx_writer.h"

#include "workbook/gsf_files.h"
#include "workbook/utf8_text.h"

#include <cassert>
#include <cerrno>
#include <cctype>
#include <charconv>
#include <unordered_map>
#include <vector>

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>

namespace torotare::workbook {
namespace {

constexpr std::string_view XmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view MainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view RelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view PackageRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";

// One part of the package: its content, written through a buffer into its
// deflated zip member, and its record for the read-back.
class TPartWriter {
public:
  TPartWriter(GsfOutfile* zip, std::string name, const std::string& shownPath)
      : Record(std::move(name)), ShownPath(shownPath) {
    errno = 0;
    Member.reset(gsf_outfile_new_child_full(zip, Record.Name.c_str(), FALSE, "compression-level", GSF_ZIP_DEFLATED,
                                            nullptr));
    if (!Member) FailWriting(ShownPath, errno);
    Buffer.reserve(BufferSize);
  }

  void Put(std::string_view text) {
    Buffer.append(text);
    if (Buffer.size() >= FlushAt) Flush();
  }
  void Put(char c) { Buffer.push_back(c); }

  void PutNumber(double value) {
    // The shortest text that reads back as exactly this double.
    char text[32];
    Put(std::string_view(text, std::to_chars(text, text + sizeof text, value).ptr));
  }
  void PutWhole(std::uint64_t value) {
    char text[24];
    Put(std::string_view(text, std::to_chars(text, text + sizeof text, value).ptr));
  }
  void PutCellReference(int row, int col) {
    char letters[4];
    int count = 0;
    for (int n = col + 1; n > 0; n = (n - 1) / 26) letters[count++] = static_cast<char>('A' + (n - 1) % 26);
    while (count > 0) Put(letters[--count]);
    PutWhole(static_cast<std::uint64_t>(row) + 1);
  }

  // Text for an element or an attribute, as the format escapes it: markup
  // characters as entities, and a carriage return as a character reference,
  // which readers keep rather than turn into a line feed; characters XML
  // cannot carry at all (the other controls but tab and line feed, U+FFFE
  // and U+FFFF) as "_xHHHH_", and an underscore that would begin such an
  // escape as "_x005F_", as Excel and LibreOffice read and write them.
  // Malformed UTF-8 reads as U+FFFD, as in the checks.
  void PutText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
      const TUtf8Char c = DecodeUtf8(text, at);
      switch (c.Code) {
      case U'&': Put("&amp;"); break;
      case U'<': Put("&lt;"); break;
      case U'>': Put("&gt;"); break;
      case U'"': Put("&quot;"); break;
      case U'\r': Put("&#13;"); break;
      case U'_': Put(LooksLikeEscape(text.substr(at)) ? "_x005F_" : "_"); break;
      default:
        if ((c.Code < 0x20 && c.Code != U'\t' && c.Code != U'\n') || c.Code == 0xFFFE || c.Code == 0xFFFF) {
          static constexpr char Hex[] = "0123456789ABCDEF";
          Put("_x");
          for (int shift = 12; shift >= 0; shift -= 4) Put(Hex[(c.Code >> shift) & 0xF]);
          Put('_');
        } else if (c.Code == 0xFFFD && c.Length == 1) {
          Put("\xEF\xBF\xBD");
        } else {
          Put(text.substr(at, c.Length));
        }
      }
      at += c.Length;
    }
    if (Buffer.size() >= FlushAt) Flush();
  }

  // Finishes the part; returns its record.
  TWrittenPart Close() {
    Flush();
    errno = 0;
    if (!gsf_output_close(Member.get())) FailWriting(ShownPath, errno);
    return std::move(Record);
  }

private:
  static constexpr std::size_t BufferSize = 64 * 1024;
  static constexpr std::size_t FlushAt = BufferSize - 256;

  static bool LooksLikeEscape(std::string_view text) {
    if (text.size() < 7 || text[1] != 'x' || text[6] != '_') return false;
    for (std::size_t i = 2; i < 6; ++i)
      if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
  }

  void Flush() {
    if (Buffer.empty()) return;
    Record.Take(Buffer);
    errno = 0;
    if (!gsf_output_write(Member.get(), Buffer.size(), reinterpret_cast<const guint8*>(Buffer.data())))
      FailWriting(ShownPath, errno);
    Buffer.clear();
  }

  TWrittenPart Record;
  const std::string& ShownPath;
  TOutputPtr Member;
  std::string Buffer;
};

std::string WorksheetPart(std::size_t index) { return "xl/worksheets/sheet" + std::to_string(index + 1) + ".xml"; }

void ContentTypes(TPartWriter& part, std::size_t sheets) {
  part.Put(XmlDeclaration);
  part.Put("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>");
  for (std::size_t index = 0; index < sheets; ++index) {
    part.Put("<Override PartName=\"/");
    part.Put(WorksheetPart(index));
    part.Put("\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>");
  }
  part.Put("</Types>");
}

void PackageRelationships(TPartWriter& part) {
  part.Put(XmlDeclaration);
  part.Put("<Relationships xmlns=\"");
  part.Put(PackageRelationshipsNamespace);
  part.Put("\"><Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
           "Target=\"xl/workbook.xml\"/></Relationships>");
}

void Workbook(TPartWriter& part, const TWorkbookSource& book) {
  part.Put(XmlDeclaration);
  part.Put("<workbook xmlns=\"");
  part.Put(MainNamespace);
  part.Put("\" xmlns:r=\"");
  part.Put(RelationshipsNamespace);
  part.Put("\"><workbookPr/><bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>");
  for (std::size_t index = 0; index < book.SheetCount(); ++index) {
    part.Put("<sheet name=\"");
    part.PutText(book.Sheet(index)->Name());
    part.Put("\" sheetId=\"");
    part.PutWhole(index + 1);
    part.Put("\" r:id=\"rId");
    part.PutWhole(index + 1);
    part.Put("\"/>");
  }
  part.Put("</sheets></workbook>");
}

// The sheets first, rId1 to rIdN, then the styles.
void WorkbookRelationships(TPartWriter& part, std::size_t sheets) {
  part.Put(XmlDeclaration);
  part.Put("<Relationships xmlns=\"");
  part.Put(PackageRelationshipsNamespace);
  part.Put("\">");
  for (std::size_t index = 0; index <= sheets; ++index) {
    part.Put("<Relationship Id=\"rId");
    part.PutWhole(index + 1);
    if (index < sheets) {
      part.Put("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
               "Target=\"worksheets/sheet");
      part.PutWhole(index + 1);
      part.Put(".xml\"/>");
    } else {
      part.Put("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
               "Target=\"styles.xml\"/>");
    }
  }
  part.Put("</Relationships>");
}

// One font and the one cell format every cell uses, "General", as a new
// workbook of Excel has them.
void Styles(TPartWriter& part) {
  part.Put(XmlDeclaration);
  part.Put("<styleSheet xmlns=\"");
  part.Put(MainNamespace);
  part.Put("\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "</styleSheet>");
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void Worksheet(TPartWriter& part, const TSheetSource& sheet, const TSheetFacts& facts, bool first) {
  part.Put(XmlDeclaration);
  part.Put("<worksheet xmlns=\"");
  part.Put(MainNamespace);
  part.Put("\" xmlns:r=\"");
  part.Put(RelationshipsNamespace);
  part.Put("\"><dimension ref=\"");
  const TCellRange& range = facts.Written;
  if (range.Empty()) {
    part.Put("A1");
  } else {
    part.PutCellReference(range.FirstRow, range.FirstCol);
    if (range.LastRow != range.FirstRow || range.LastCol != range.FirstCol) {
      part.Put(':');
      part.PutCellReference(range.LastRow, range.LastCol);
    }
  }
  part.Put(first ? "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
                 : "\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>");
  part.Put("<sheetFormatPr defaultRowHeight=\"15\"/><sheetData>");
  sheet.ReadRows([&](int row, std::span<const TCellView> cells) {
    bool open = false;
    for (std::size_t col = 0; col < cells.size(); ++col) {
      const TCellView& cell = cells[col];
      if (!cell.Written()) continue;
      if (!open) {
        part.Put("<row r=\"");
        part.PutWhole(static_cast<std::uint64_t>(row) + 1);
        part.Put("\">");
        open = true;
      }
      part.Put("<c r=\"");
      part.PutCellReference(row, static_cast<int>(col));
      if (cell.Kind == TCell::TKind::Number) {
        part.Put("\"><v>");
        part.PutNumber(cell.Number);
        part.Put("</v></c>");
      } else {
        // Written in the cell itself: a table of shared strings would have
        // to be held until the last sheet.
        part.Put(IsBlank(cell.Text.front()) || IsBlank(cell.Text.back())
                     ? "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                     : "\" t=\"inlineStr\"><is><t>");
        part.PutText(cell.Text);
        part.Put("</t></is></c>");
      }
    }
    if (open) part.Put("</row>");
  });
  part.Put("</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>");
}

// Every part of `written`, and nothing else, inflates to the content that
// went into it. Returns what is wrong, or "".
std::string PackageProblem(GsfInfile* zip, const std::vector<TWrittenPart>& written) {
  std::unordered_map<std::string_view, const TWrittenPart*> expected;
  for (const TWrittenPart& part : written) expected.emplace(part.Name, &part);
  std::size_t found = 0;
  std::string problem;
  // The reader shows the members' names as folders and files.
  const auto visit = [&](auto& self, GsfInfile* folder, const std::string& path) -> void {
    const int children = gsf_infile_num_children(folder);
    for (int i = 0; i < children && problem.empty(); ++i) {
      TObjectPtr<GsfInput> child(gsf_infile_child_by_index(folder, i));
      if (!child) {
        problem = "a part cannot be read";
        return;
      }
      const std::string name = path + gsf_input_name(child.get());
      if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
        self(self, GSF_INFILE(child.get()), name + "/");
        continue;
      }
      const auto part = expected.find(name);
      TWrittenPart seen(name);
      if (part == expected.end())
        problem = name + " was not written";
      else if (!ReadToEnd(child.get(), seen))
        problem = name + " cannot be read";
      else if (seen.Size != part->second->Size || seen.Crc != part->second->Crc)
        problem = name + " differs from what was written";
      else
        ++found;
    }
  };
  visit(visit, zip, "");
  if (problem.empty() && found != written.size()) problem = std::to_string(written.size() - found) + " parts are missing";
  return problem;
}

void ReadBack(const std::string& file, const std::vector<TWrittenPart>& written, const std::string& shownPath) {
  TObjectPtr<GsfInput> input = OpenToReadBack(file, shownPath);
  GError* error = nullptr;
  TObjectPtr<GsfInfile> zip(gsf_infile_zip_new(input.get(), &error));
  if (error) g_error_free(error);
  if (!zip) FailIncomplete(shownPath, "its zip directory cannot be read");
  if (const std::string problem = PackageProblem(zip.get(), written); !problem.empty())
    FailIncomplete(shownPath, problem);
}

} // namespace

void WriteXlsx(const TWorkbookSource& book, std::span<const TSheetFacts> facts, const save::TSaveSpace& space,
               const std::string& shownPath) {
  assert(facts.size() == book.SheetCount());
  // GLib reports some failures on stderr besides returning them; the message
  // the user gets is ours.
  std::vector<TWrittenPart> written;
  written.reserve(book.SheetCount() + 5);
  {
    TFileSink sink(space, shownPath);
    GError* error = nullptr;
    errno = 0;
    TOutputPtr zipOutput(GSF_OUTPUT(gsf_outfile_zip_new(sink.Output(), &error)));
    const int reason = errno;
    if (error) g_error_free(error);
    if (!zipOutput) FailWriting(shownPath, reason);
    GsfOutfile* zip = GSF_OUTFILE(zipOutput.get());

    const auto part = [&](std::string name, const auto& fill) {
      TPartWriter writer(zip, std::move(name), shownPath);
      fill(writer);
      written.push_back(writer.Close());
    };
    part("[Content_Types].xml", [&](TPartWriter& w) { ContentTypes(w, book.SheetCount()); });
    part("_rels/.rels", [&](TPartWriter& w) { PackageRelationships(w); });
    part("xl/workbook.xml", [&](TPartWriter& w) { Workbook(w, book); });
    part("xl/_rels/workbook.xml.rels", [&](TPartWriter& w) { WorkbookRelationships(w, book.SheetCount()); });
    part("xl/styles.xml", [&](TPartWriter& w) { Styles(w); });
    for (std::size_t index = 0; index < book.SheetCount(); ++index) {
      const std::unique_ptr<const TSheetSource> sheet = book.Sheet(index);
      part(WorksheetPart(index), [&](TPartWriter& w) { Worksheet(w, *sheet, facts[index], index == 0); });
    }

    errno = 0;
    if (!gsf_output_close(zipOutput.get())) FailWriting(shownPath, errno);
    sink.Close();
  }
  ReadBack(space.FilePath, written, shownPath);
}

} // namespace torotare::workbook
