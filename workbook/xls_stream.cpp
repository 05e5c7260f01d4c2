#include "workbook/xls_stream.h"

#include "workbook/utf8_text.h"
#include "save/save_error.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

namespace torotare::workbook {
namespace {

// Record identifiers, as the BIFF8 documentation names them.
namespace Id {
constexpr std::uint16_t Eof = 0x000A, CalcCount = 0x000C, CalcMode = 0x000D, CalcPrecision = 0x000E,
                        CalcRefMode = 0x000F, CalcDelta = 0x0010, CalcIter = 0x0011, Protect = 0x0012,
                        Password = 0x0013, Header = 0x0014, Footer = 0x0015, WinProtect = 0x0019,
                        Date1904 = 0x0022, PrintRowCol = 0x002A, PrintGrid = 0x002B, Font = 0x0031,
                        Continue = 0x003C, Window1 = 0x003D, Backup = 0x0040, Codepage = 0x0042,
                        DefColWidth = 0x0055, WriteAccess = 0x005C, CalcSaveRecalc = 0x005F, Guts = 0x0080,
                        WsBool = 0x0081, GridSet = 0x0082, HCenter = 0x0083, VCenter = 0x0084,
                        BoundSheet8 = 0x0085, Country = 0x008C, HideObj = 0x008D, Setup = 0x00A1, Mms = 0x00C1,
                        DbCell = 0x00D7, BookBool = 0x00DA, Xf = 0x00E0, InterfaceHdr = 0x00E1,
                        InterfaceEnd = 0x00E2, Sst = 0x00FC, LabelSst = 0x00FD, ExtSst = 0x00FF,
                        RrTabId = 0x013D, UsesElfs = 0x0160, Dsf = 0x0161, Prot4Rev = 0x01AF,
                        RefreshAll = 0x01B7, Prot4RevPass = 0x01BC, Dimensions = 0x0200, Number = 0x0203,
                        Row = 0x0208, Index = 0x020B, DefaultRowHeight = 0x0225, Window2 = 0x023E,
                        Style = 0x0293, Format = 0x041E, Bof = 0x0809;
} // namespace Id

// Readers refuse longer record data; longer content goes on in CONTINUE records.
constexpr std::size_t MaxRecordData = 8224;
// The 15 style XFs every workbook carries come first, so the first cell XF is 15.
constexpr std::uint16_t CellXf = 15;
// Rows are indexed in blocks of 32, each closed by a DBCELL record.
constexpr int RowsPerBlock = 32;
constexpr std::size_t RowRecordSize = 4 + 16;

class TByteBuffer {
public:
  void U8(std::uint8_t value) { Data.push_back(static_cast<char>(value)); }
  void U16(std::uint16_t value) {
    U8(value & 0xFF);
    U8(value >> 8);
  }
  void U32(std::uint32_t value) {
    U16(value & 0xFFFF);
    U16(value >> 16);
  }
  void F64(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
  }
  void PatchU32(std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) Data[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  std::size_t Size() const { return Data.size(); }

  std::string Data;
};

void Record(TByteBuffer& stream, std::uint16_t id, const std::string& payload) {
  assert(payload.size() <= MaxRecordData);
  stream.U16(id);
  stream.U16(static_cast<std::uint16_t>(payload.size()));
  stream.Data += payload;
}

void U16Record(TByteBuffer& stream, std::uint16_t id, std::uint16_t value) {
  TByteBuffer payload;
  payload.U16(value);
  Record(stream, id, payload.Data);
}

// BIFF8 strings store one byte per character ("compressed") when every
// character is below U+0100, which halves the common Latin texts.
bool Compressible(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
}

void Characters(TByteBuffer& out, const std::u16string& text, std::size_t first, std::size_t count, bool compressed) {
  for (std::size_t i = first; i < first + count; ++i) {
    if (compressed)
      out.U8(static_cast<std::uint8_t>(text[i]));
    else
      out.U16(text[i]);
  }
}

// A string with a one-byte length, as fonts and sheet names are stored.
void ShortString(TByteBuffer& out, const std::u16string& text) {
  assert(text.size() <= 0xFF);
  const bool compressed = Compressible(text);
  out.U8(static_cast<std::uint8_t>(text.size()));
  out.U8(compressed ? 0x00 : 0x01);
  Characters(out, text, 0, text.size(), compressed);
}

// A string with a two-byte length, as number formats and the author are stored.
void LongString(TByteBuffer& out, const std::u16string& text) {
  const bool compressed = Compressible(text);
  out.U16(static_cast<std::uint16_t>(text.size()));
  out.U8(compressed ? 0x00 : 0x01);
  Characters(out, text, 0, text.size(), compressed);
}

void BofRecord(TByteBuffer& stream, std::uint16_t substreamType) {
  TByteBuffer payload;
  payload.U16(0x0600); // BIFF8
  payload.U16(substreamType);
  payload.U16(0x0DBB); // build and year of Excel 97, which readers expect here
  payload.U16(0x07CC);
  payload.U32(0);    // file history flags
  payload.U32(0x06); // lowest BIFF version that can read the file
  Record(stream, Id::Bof, payload.Data);
}

void FontRecord(TByteBuffer& stream) {
  TByteBuffer payload;
  payload.U16(200);    // 10 pt, in twentieths of a point
  payload.U16(0);      // no bold, italic, strike-out
  payload.U16(0x7FFF); // the window's text colour
  payload.U16(400);    // normal weight
  payload.U16(0);      // no super- or subscript
  payload.U8(0);       // no underline
  payload.U8(0);       // font family
  payload.U8(0);       // character set
  payload.U8(0);
  ShortString(payload, u"Arial");
  Record(stream, Id::Font, payload.Data);
}

// The eight built-in currency and accounting formats that every workbook
// lists (the grammar asks for at least eight FORMAT records), as Excel
// writes them for the United States.
void FormatRecords(TByteBuffer& stream) {
  static const struct {
    std::uint16_t Index;
    const char16_t* Code;
  } formats[] = {
      {5, u"\"$\"#,##0_);\\(\"$\"#,##0\\)"},
      {6, u"\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)"},
      {7, u"\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)"},
      {8, u"\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)"},
      {42, u"_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
      {41, u"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
      {44, u"_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)"},
      {43, u"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
  };
  for (const auto& format : formats) {
    TByteBuffer payload;
    payload.U16(format.Index);
    LongString(payload, format.Code);
    Record(stream, Id::Format, payload.Data);
  }
}

// A style XF when `style`, else a cell XF whose parent is the Normal style.
void XfRecord(TByteBuffer& stream, bool style) {
  TByteBuffer payload;
  payload.U16(0);                       // font
  payload.U16(0);                       // number format "General"
  payload.U16(style ? 0xFFF5 : 0x0001); // locked; a style XF has no parent (0xFFF)
  payload.U8(0x20);                     // bottom-aligned, the Excel default
  payload.U8(0);                        // no rotation
  payload.U8(0);                        // no indent
  // Attributes a style leaves to the cells (all but the font here); a cell
  // XF uses its parent's for all of them.
  payload.U8(style ? 0xF4 : 0x00);
  payload.U32(0); // no borders
  payload.U32(0);
  payload.U16(0x20C0); // pattern colours: the system's defaults
  Record(stream, Id::Xf, payload.Data);
}

void GlobalsHead(TByteBuffer& stream) {
  BofRecord(stream, 0x0005);
  U16Record(stream, Id::InterfaceHdr, 1200); // the user interface's code page: UTF-16
  U16Record(stream, Id::Mms, 0);
  Record(stream, Id::InterfaceEnd, {});
  {
    // The last author, padded with spaces to the record's fixed size.
    TByteBuffer payload;
    LongString(payload, u"torotare");
    payload.Data.resize(112, ' ');
    Record(stream, Id::WriteAccess, payload.Data);
  }
  U16Record(stream, Id::Codepage, 1200); // texts are UTF-16
  U16Record(stream, Id::Dsf, 0);
  U16Record(stream, Id::RrTabId, 1); // the one sheet's revision tab identifier
  // No protection of the window, the structure or the revisions.
  for (const std::uint16_t id : {Id::WinProtect, Id::Protect, Id::Password, Id::Prot4Rev, Id::Prot4RevPass})
    U16Record(stream, id, 0);
  {
    TByteBuffer payload;
    payload.U16(0x01E0); // window position and size, in twips
    payload.U16(0x005A);
    payload.U16(0x3FCF);
    payload.U16(0x2A4E);
    payload.U16(0x0038); // scroll bars and sheet tabs shown
    payload.U16(0);      // active sheet
    payload.U16(0);      // first visible tab
    payload.U16(1);      // selected sheets
    payload.U16(0x0258); // tab bar width
    Record(stream, Id::Window1, payload.Data);
  }
  U16Record(stream, Id::Backup, 0);
  U16Record(stream, Id::HideObj, 0);
  U16Record(stream, Id::Date1904, 0);
  U16Record(stream, Id::CalcPrecision, 1); // full precision, as displayed values are not used
  U16Record(stream, Id::RefreshAll, 0);
  U16Record(stream, Id::BookBool, 0);
  // Font index 4 does not exist in BIFF, so five records are the usual set.
  for (int i = 0; i < 5; ++i) FontRecord(stream);
  FormatRecords(stream);
  for (int i = 0; i < 15; ++i) XfRecord(stream, true);
  XfRecord(stream, false);
  {
    TByteBuffer payload;
    payload.U16(0x8000); // built-in style on XF 0
    payload.U8(0x00);    // "Normal"
    payload.U8(0xFF);
    Record(stream, Id::Style, payload.Data);
  }
  U16Record(stream, Id::UsesElfs, 0);
}

// Returns where the sheet's stream offset goes, to be filled in once known.
std::size_t BoundSheetRecord(TByteBuffer& stream, const std::u16string& name) {
  TByteBuffer payload;
  payload.U32(0);
  payload.U8(0); // visible
  payload.U8(0); // worksheet
  ShortString(payload, name);
  const std::size_t offsetPosition = stream.Size() + 4;
  Record(stream, Id::BoundSheet8, payload.Data);
  return offsetPosition;
}

bool HighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Where a bucket of the shared string table begins, for EXTSST.
struct TBucketStart {
  std::uint32_t StreamPosition;
  std::uint16_t RecordOffset; // from the start of the SST or CONTINUE record, its header included
};

// Strings per EXTSST bucket: at least 8, and no more than 128 buckets.
std::uint16_t StringsPerBucket(std::size_t strings) {
  return static_cast<std::uint16_t>(std::max<std::size_t>(8, (strings + 127) / 128));
}

// The shared string table. Its strings run on through CONTINUE records; a
// string's length and flags are never separated from its first character,
// and a string broken across records repeats its flags byte at the start of
// the CONTINUE record. Readers decode each record's piece of a string on its
// own, so a surrogate pair is never split either.
std::vector<TBucketStart> SstRecords(TByteBuffer& stream, const std::vector<std::u16string>& strings,
                                     std::uint32_t references) {
  std::vector<TBucketStart> buckets;
  const std::uint16_t perBucket = StringsPerBucket(strings.size());
  std::uint16_t id = Id::Sst;
  TByteBuffer data;
  auto flush = [&] {
    Record(stream, id, data.Data);
    data.Data.clear();
    id = Id::Continue;
  };

  data.U32(references);
  data.U32(static_cast<std::uint32_t>(strings.size()));
  for (std::size_t k = 0; k < strings.size(); ++k) {
    const std::u16string& text = strings[k];
    const bool compressed = Compressible(text);
    const std::uint8_t flags = compressed ? 0x00 : 0x01;
    const std::size_t charSize = compressed ? 1 : 2;
    const std::size_t firstUnits = text.size() > 1 && HighSurrogate(text[0]) ? 2 : 1;
    if (data.Size() + 3 + firstUnits * charSize > MaxRecordData) flush();
    if (k % perBucket == 0)
      buckets.push_back({static_cast<std::uint32_t>(stream.Size() + 4 + data.Size()),
                         static_cast<std::uint16_t>(4 + data.Size())});
    data.U16(static_cast<std::uint16_t>(text.size()));
    data.U8(flags);
    std::size_t done = 0;
    while (done < text.size()) {
      std::size_t count = std::min((MaxRecordData - data.Size()) / charSize, text.size() - done);
      if (count > 0 && done + count < text.size() && HighSurrogate(text[done + count - 1])) --count;
      if (count == 0) {
        flush();
        data.U8(flags);
        continue;
      }
      Characters(data, text, done, count, compressed);
      done += count;
    }
  }
  flush();
  return buckets;
}

void ExtSstRecord(TByteBuffer& stream, std::size_t strings, const std::vector<TBucketStart>& buckets) {
  TByteBuffer payload;
  payload.U16(StringsPerBucket(strings));
  for (const TBucketStart& bucket : buckets) {
    payload.U32(bucket.StreamPosition);
    payload.U16(bucket.RecordOffset);
    payload.U16(0);
  }
  Record(stream, Id::ExtSst, payload.Data);
}

// One string table for every sheet, each text once, in the order the texts
// first appear; each sheet's text cells index into it.
class TSharedStrings {
public:
  // The index of `text`, added at the end when it is new.
  std::uint32_t Add(std::u16string text) {
    ++References;
    const auto [position, added] = IndexOf.try_emplace(std::move(text), static_cast<std::uint32_t>(Strings.size()));
    if (added) Strings.push_back(position->first);
    return position->second;
  }
  std::uint32_t Find(const std::u16string& text) const {
    const auto position = IndexOf.find(text);
    assert(position != IndexOf.end() && "every text was added before the sheets are written");
    return position->second;
  }

  std::vector<std::u16string> Strings;
  std::uint32_t References = 0; // text cells in all sheets

private:
  std::unordered_map<std::u16string, std::uint32_t> IndexOf;
};

void WorksheetGlobals(TByteBuffer& stream) {
  U16Record(stream, Id::CalcMode, 1);    // automatic
  U16Record(stream, Id::CalcCount, 100); // iterations
  U16Record(stream, Id::CalcRefMode, 1); // A1 references
  U16Record(stream, Id::CalcIter, 0);
  {
    TByteBuffer payload;
    payload.F64(0.001); // the iteration's largest change
    Record(stream, Id::CalcDelta, payload.Data);
  }
  U16Record(stream, Id::CalcSaveRecalc, 1);
  U16Record(stream, Id::PrintRowCol, 0);
  U16Record(stream, Id::PrintGrid, 0);
  U16Record(stream, Id::GridSet, 1);
  {
    TByteBuffer payload; // no outline
    for (int i = 0; i < 4; ++i) payload.U16(0);
    Record(stream, Id::Guts, payload.Data);
  }
  {
    TByteBuffer payload;
    payload.U16(0);
    payload.U16(255); // 12.75 pt, in twips
    Record(stream, Id::DefaultRowHeight, payload.Data);
  }
  U16Record(stream, Id::WsBool, 0x04C1); // a worksheet with automatic page breaks and outline symbols shown

  // Page set-up: no header or footer text, nothing centred, no printer settings.
  Record(stream, Id::Header, {});
  Record(stream, Id::Footer, {});
  U16Record(stream, Id::HCenter, 0);
  U16Record(stream, Id::VCenter, 0);
  {
    TByteBuffer payload;
    payload.U16(0);      // paper size: the printer's
    payload.U16(100);    // scale, per cent
    payload.U16(1);      // first page number
    payload.U16(1);      // fit to one page wide
    payload.U16(1);      // and one page tall
    payload.U16(0x0006); // portrait; the printer fields hold nothing
    payload.U16(0);      // resolutions
    payload.U16(0);
    payload.F64(0.5); // header and footer margins, inches
    payload.F64(0.5);
    payload.U16(1); // copies
    Record(stream, Id::Setup, payload.Data);
  }
}

void DimensionsRecord(TByteBuffer& stream, const TCellRange& range) {
  TByteBuffer payload;
  if (range.Empty()) {
    payload.U32(0);
    payload.U32(0);
    payload.U16(0);
    payload.U16(0);
  } else {
    payload.U32(static_cast<std::uint32_t>(range.FirstRow));
    payload.U32(static_cast<std::uint32_t>(range.LastRow + 1)); // one past the end
    payload.U16(static_cast<std::uint16_t>(range.FirstCol));
    payload.U16(static_cast<std::uint16_t>(range.LastCol + 1));
  }
  payload.U16(0);
  Record(stream, Id::Dimensions, payload.Data);
}

// One written cell of a row block, its text already an index into the
// string table.
struct TBlockCell {
  int Row, Col;
  bool IsNumber;
  double Number;
  std::uint32_t String;
};

void RowRecord(TByteBuffer& stream, int row, std::span<const TBlockCell> cells) {
  TByteBuffer payload;
  payload.U16(static_cast<std::uint16_t>(row));
  payload.U16(static_cast<std::uint16_t>(cells.empty() ? 0 : cells.front().Col));
  payload.U16(static_cast<std::uint16_t>(cells.empty() ? 0 : cells.back().Col + 1));
  payload.U16(255);    // the default height, in twips
  payload.U32(0);      // reserved
  payload.U16(0x0100); // no outline, default height and format
  payload.U16(CellXf); // ignored without an explicit row format
  assert(payload.Size() + 4 == RowRecordSize);
  Record(stream, Id::Row, payload.Data);
}

void CellRecords(TByteBuffer& stream, std::span<const TBlockCell> cells) {
  for (const TBlockCell& cell : cells) {
    TByteBuffer payload;
    payload.U16(static_cast<std::uint16_t>(cell.Row));
    payload.U16(static_cast<std::uint16_t>(cell.Col));
    payload.U16(CellXf);
    if (cell.IsNumber) {
      payload.F64(cell.Number);
      Record(stream, Id::Number, payload.Data);
    } else {
      payload.U32(cell.String);
      Record(stream, Id::LabelSst, payload.Data);
    }
  }
}

// The cell table, one block of 32 rows at a time as the rows are read: the
// block's ROW records, its cells, and a DBCELL record that points back at
// them. Every row of the written range has a ROW record, so that no block is
// empty. `start` is where the substream begins in the whole stream.
class TCellTable {
public:
  TCellTable(TByteBuffer& stream, std::size_t start, const TCellRange& range)
      : Stream(stream), Start(start), Range(range) {}

  void Take(int row, std::span<const TCellView> cells, const std::function<std::uint32_t(std::string_view)>& index) {
    if (Range.Empty() || row < Range.FirstRow || row > Range.LastRow) return;
    if (!Rows.empty() && row / RowsPerBlock != Rows.front() / RowsPerBlock) Flush();
    Rows.push_back(row);
    RowEnds.push_back(Cells.size());
    for (int col = Range.FirstCol; col <= Range.LastCol; ++col) {
      const TCellView& cell = cells[static_cast<std::size_t>(col)];
      if (!cell.Written()) continue;
      const bool number = cell.Kind == TCell::TKind::Number;
      Cells.push_back({row, col, number, number ? cell.Number : 0, number ? 0 : index(cell.Text)});
      ++RowEnds.back();
    }
  }

  // Closes the last block; returns where each DBCELL went in the whole stream.
  std::vector<std::uint32_t> Finish() {
    Flush();
    return DbCells;
  }

private:
  std::span<const TBlockCell> CellsOfRow(std::size_t k) const {
    const std::size_t begin = k == 0 ? 0 : RowEnds[k - 1];
    return std::span<const TBlockCell>(Cells).subspan(begin, RowEnds[k] - begin);
  }

  void Flush() {
    if (Rows.empty()) return;
    const std::size_t firstRowRecord = Stream.Size();
    for (std::size_t k = 0; k < Rows.size(); ++k) RowRecord(Stream, Rows[k], CellsOfRow(k));
    TByteBuffer dbCell;
    std::size_t previous = firstRowRecord + RowRecordSize;
    for (std::size_t k = 0; k < Rows.size(); ++k) {
      dbCell.U16(static_cast<std::uint16_t>(Stream.Size() - previous));
      previous = Stream.Size();
      CellRecords(Stream, CellsOfRow(k));
    }
    TByteBuffer payload;
    payload.U32(static_cast<std::uint32_t>(Stream.Size() - firstRowRecord));
    payload.Data += dbCell.Data;
    DbCells.push_back(static_cast<std::uint32_t>(Start + Stream.Size()));
    Record(Stream, Id::DbCell, payload.Data);
    Rows.clear();
    RowEnds.clear();
    Cells.clear();
  }

  TByteBuffer& Stream;
  std::size_t Start;
  TCellRange Range;
  std::vector<int> Rows;             // of the block so far
  std::vector<std::size_t> RowEnds;  // where each row's cells end in Cells
  std::vector<TBlockCell> Cells;
  std::vector<std::uint32_t> DbCells;
};

void Window2Record(TByteBuffer& stream, bool selected) {
  TByteBuffer payload;
  // Grid lines, headings, zeros, outline symbols shown, default grid colour;
  // the first sheet is selected and displayed, the others are not.
  payload.U16(selected ? 0x06B6 : 0x00B6);
  payload.U16(0);    // first visible row
  payload.U16(0);    // first visible column
  payload.U16(0x40); // grid colour: the window's default
  payload.U16(0);
  payload.U16(0); // zoom of the page-break preview, default
  payload.U16(0); // zoom of the normal view, default
  payload.U32(0);
  Record(stream, Id::Window2, payload.Data);
}


// The worksheet substream of `sheet` into `stream` (which holds it alone),
// for a substream that begins at `start` in the whole stream. Each text
// cell's string index comes from `index`.
void WorksheetSubstream(TByteBuffer& stream, std::size_t start, const TSheetSource& sheet, const TCellRange& range,
                        bool selected, const std::function<std::uint32_t(std::string_view)>& index) {
  BofRecord(stream, 0x0010);
  // INDEX: the rows in use and, filled in below, where DEFCOLWIDTH and each
  // DBCELL record sit.
  const int blocks = range.Empty() ? 0 : range.LastRow / RowsPerBlock - range.FirstRow / RowsPerBlock + 1;
  const std::size_t indexPosition = stream.Size();
  {
    TByteBuffer payload;
    payload.U32(0);
    payload.U32(range.Empty() ? 0 : static_cast<std::uint32_t>(range.FirstRow));
    payload.U32(range.Empty() ? 0 : static_cast<std::uint32_t>(range.LastRow + 1));
    payload.U32(0);
    for (int i = 0; i < blocks; ++i) payload.U32(0);
    Record(stream, Id::Index, payload.Data);
  }
  WorksheetGlobals(stream);
  stream.PatchU32(indexPosition + 4 + 12, static_cast<std::uint32_t>(start + stream.Size()));
  U16Record(stream, Id::DefColWidth, 8); // characters
  DimensionsRecord(stream, range);
  TCellTable table(stream, start, range);
  sheet.ReadRows([&](int row, std::span<const TCellView> cells) { table.Take(row, cells, index); });
  const std::vector<std::uint32_t> dbCells = table.Finish();
  assert(dbCells.size() == static_cast<std::size_t>(blocks));
  for (std::size_t i = 0; i < dbCells.size(); ++i) stream.PatchU32(indexPosition + 4 + 16 + 4 * i, dbCells[i]);
  Window2Record(stream, selected);
  Record(stream, Id::Eof, {});
}

} // namespace

void WriteXlsWorkbookStream(const TWorkbookSource& book, std::span<const TSheetFacts> facts,
                            const TStreamSink& emit) {
  assert(facts.size() == book.SheetCount());
  // First every sheet once, to gather the string table, which comes before
  // the sheets, and each substream's size, which BOUNDSHEET gives as a
  // position; then the globals; then every sheet again, each emitted as soon
  // as it is made.
  TSharedStrings shared;
  std::vector<std::u16string> names;
  std::vector<std::size_t> sizes;
  names.reserve(book.SheetCount());
  sizes.reserve(book.SheetCount());
  TByteBuffer scratch;
  for (std::size_t s = 0; s < book.SheetCount(); ++s) {
    const std::unique_ptr<const TSheetSource> sheet = book.Sheet(s);
    names.push_back(Utf16FromUtf8(sheet->Name()));
    scratch.Data.clear();
    WorksheetSubstream(scratch, 0, *sheet, facts[s].Written, s == 0,
                       [&](std::string_view text) { return shared.Add(Utf16FromUtf8(text)); });
    sizes.push_back(scratch.Size());
  }

  TByteBuffer globals;
  GlobalsHead(globals);
  std::vector<std::size_t> sheetOffsetPositions;
  for (const std::u16string& name : names) sheetOffsetPositions.push_back(BoundSheetRecord(globals, name));
  {
    TByteBuffer payload;
    payload.U16(1); // United States, as the formats above are
    payload.U16(1);
    Record(globals, Id::Country, payload.Data);
  }
  const std::vector<TBucketStart> buckets = SstRecords(globals, shared.Strings, shared.References);
  ExtSstRecord(globals, shared.Strings.size(), buckets);
  Record(globals, Id::Eof, {});
  std::size_t start = globals.Size();
  for (std::size_t s = 0; s < names.size(); ++s) {
    globals.PatchU32(sheetOffsetPositions[s], static_cast<std::uint32_t>(start));
    start += sizes[s];
  }
  // BIFF8 gives stream positions in 32 bits.
  if (start > std::numeric_limits<std::uint32_t>::max())
    throw save::ESaveError(std::string("The workbook would take ") + std::to_string(start >> 20) + " MB. " +
                           XlsLimits.FormatName + " holds at most 4096 MB." + XlsLimits.Advice);
  emit(globals.Data);

  start = globals.Size();
  globals = {};
  for (std::size_t s = 0; s < book.SheetCount(); ++s) {
    scratch.Data.clear();
    WorksheetSubstream(scratch, start, *book.Sheet(s), facts[s].Written, s == 0,
                       [&](std::string_view text) { return shared.Find(Utf16FromUtf8(text)); });
    assert(scratch.Size() == sizes[s] && "a sheet gives the same cells each time it is read");
    emit(scratch.Data);
    start += scratch.Size();
  }
}

std::string XlsWorkbookStream(std::span<const TSheet> sheets) {
  const TSheetList book(sheets);
  const std::vector<TSheetFacts> facts = CheckWorkbook(book, XlsLimits);
  std::string stream;
  WriteXlsWorkbookStream(book, facts, [&](std::string_view piece) { stream.append(piece); });
  return stream;
}

std::string XlsWorkbookStream(const TSheet& sheet) { return XlsWorkbookStream(std::span<const TSheet>(&sheet, 1)); }

} // namespace torotare::workbook
