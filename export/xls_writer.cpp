#include "export/xls_writer.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include "export/atomic_file.h"
#include "export/workbook.h"

namespace torotare::workbook {
namespace {

// Record identifiers, as the BIFF8 documentation names them.
namespace Id {
constexpr std::uint16_t Eof = 0x000A, Font = 0x0031, Continue = 0x003C, Window1 = 0x003D, Codepage = 0x0042,
                        BoundSheet = 0x0085, Xf = 0x00E0, Sst = 0x00FC, LabelSst = 0x00FD, Dimensions = 0x0200,
                        Number = 0x0203, Window2 = 0x023E, Style = 0x0293, Bof = 0x0809;
} // namespace Id

// Readers refuse longer record data; longer content goes on in CONTINUE records.
constexpr std::size_t MaxRecordData = 8224;
// The 15 style XFs every workbook carries come first, so the first cell XF is 15.
constexpr std::uint16_t CellXf = 15;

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
  void Append(const std::string& bytes) { Data += bytes; }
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
  stream.Append(payload);
}

std::u16string Utf16FromUtf8(const std::string& text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const TUtf8Char c = DecodeUtf8(text, i);
    if (c.Code >= 0x10000) {
      const char32_t offset = c.Code - 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
      result.push_back(static_cast<char16_t>(c.Code));
    }
    i += c.Length;
  }
  return result;
}

// BIFF8 strings store one byte per character ("compressed") when every
// character is below U+0100, which halves the common Latin texts.
bool Compressible(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
}

void Characters(TByteBuffer& out, const std::u16string& text, std::size_t first, std::size_t count,
                bool compressed) {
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

void BofRecord(TByteBuffer& stream, std::uint16_t substreamType) {
  TByteBuffer payload;
  payload.U16(0x0600); // BIFF8
  payload.U16(substreamType);
  payload.U16(0x0DBB); // build and year of Excel 97, which readers expect here
  payload.U16(0x07CC);
  payload.U32(0); // file history flags
  payload.U32(0x06); // lowest BIFF version that can read the file
  Record(stream, Id::Bof, payload.Data);
}

void FontRecord(TByteBuffer& stream) {
  TByteBuffer payload;
  payload.U16(200); // 10 pt, in twentieths of a point
  payload.U16(0); // no bold, italic, strike-out
  payload.U16(0x7FFF); // the window's text colour
  payload.U16(400); // normal weight
  payload.U16(0); // no super- or subscript
  payload.U8(0); // no underline
  payload.U8(0); // font family
  payload.U8(0); // character set
  payload.U8(0);
  ShortString(payload, u"Arial");
  Record(stream, Id::Font, payload.Data);
}

// A style XF when `style`, else a cell XF whose parent is the Normal style.
void XfRecord(TByteBuffer& stream, bool style) {
  TByteBuffer payload;
  payload.U16(0); // font
  payload.U16(0); // number format "General"
  payload.U16(style ? 0xFFF5 : 0x0001); // locked; a style XF has no parent (0xFFF)
  payload.U8(0x20); // bottom-aligned, the Excel default
  payload.U8(0); // no rotation
  payload.U8(0); // no indent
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
  {
    TByteBuffer payload;
    payload.U16(1200); // texts are UTF-16
    Record(stream, Id::Codepage, payload.Data);
  }
  {
    TByteBuffer payload;
    payload.U16(0x01E0); // window position and size, in twips
    payload.U16(0x005A);
    payload.U16(0x3FCF);
    payload.U16(0x2A4E);
    payload.U16(0x0038); // scroll bars and sheet tabs shown
    payload.U16(0); // active sheet
    payload.U16(0); // first visible tab
    payload.U16(1); // selected sheets
    payload.U16(0x0258); // tab bar width
    Record(stream, Id::Window1, payload.Data);
  }
  // Font index 4 does not exist in BIFF, so five records are the usual set.
  for (int i = 0; i < 5; ++i) FontRecord(stream);
  for (int i = 0; i < 15; ++i) XfRecord(stream, true);
  XfRecord(stream, false);
  {
    TByteBuffer payload;
    payload.U16(0x8000); // built-in style on XF 0
    payload.U8(0x00); // "Normal"
    payload.U8(0xFF);
    Record(stream, Id::Style, payload.Data);
  }
}

// Returns where the sheet's stream offset goes, to be filled in once known.
std::size_t BoundSheetRecord(TByteBuffer& stream, const std::u16string& name) {
  TByteBuffer payload;
  payload.U32(0);
  payload.U8(0); // visible
  payload.U8(0); // worksheet
  ShortString(payload, name);
  const std::size_t offsetPosition = stream.Size() + 4;
  Record(stream, Id::BoundSheet, payload.Data);
  return offsetPosition;
}

bool HighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The shared string table. Its strings run on through CONTINUE records; a
// string's length and flags are never separated from its first character,
// and a string broken across records repeats its flags byte at the start of
// the CONTINUE record. Readers decode each record's piece of a string on its
// own, so a surrogate pair is never split either.
void SstRecords(TByteBuffer& stream, const std::vector<std::u16string>& strings, std::uint32_t references) {
  std::uint16_t id = Id::Sst;
  TByteBuffer data;
  auto flush = [&] {
    Record(stream, id, data.Data);
    data.Data.clear();
    id = Id::Continue;
  };

  data.U32(references);
  data.U32(static_cast<std::uint32_t>(strings.size()));
  for (const std::u16string& text : strings) {
    const bool compressed = Compressible(text);
    const std::uint8_t flags = compressed ? 0x00 : 0x01;
    const std::size_t charSize = compressed ? 1 : 2;
    const std::size_t firstUnits = text.size() > 1 && HighSurrogate(text[0]) ? 2 : 1;
    if (data.Size() + 3 + firstUnits * charSize > MaxRecordData) flush();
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
}

struct TCellRange {
  int FirstRow = 0, LastRow = -1, FirstCol = 0, LastCol = -1;
};

bool Written(const TCell& cell) {
  return cell.Kind == TCell::TKind::Number || (cell.Kind == TCell::TKind::Text && !cell.Text.empty());
}

// The range of the cells actually written: readers size the sheet by it.
TCellRange UsedRange(const TSheet& sheet) {
  TCellRange range{sheet.RowCount, -1, sheet.ColCount, -1};
  for (int row = 0; row < sheet.RowCount; ++row)
    for (int col = 0; col < sheet.ColCount; ++col)
      if (Written(sheet.At(row, col))) {
        range.FirstRow = std::min(range.FirstRow, row);
        range.LastRow = std::max(range.LastRow, row);
        range.FirstCol = std::min(range.FirstCol, col);
        range.LastCol = std::max(range.LastCol, col);
      }
  if (range.LastRow < 0) return {};
  return range;
}

void DimensionsRecord(TByteBuffer& stream, const TCellRange& range) {
  TByteBuffer payload;
  if (range.LastRow < 0) {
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

void Window2Record(TByteBuffer& stream) {
  TByteBuffer payload;
  // Grid lines, headings, zeros, outline symbols shown, default grid colour;
  // the sheet is selected and displayed.
  payload.U16(0x06B6);
  payload.U16(0); // first visible row
  payload.U16(0); // first visible column
  payload.U16(0x40); // grid colour: the window's default
  payload.U16(0);
  payload.U16(0); // zoom of the page-break preview, default
  payload.U16(0); // zoom of the normal view, default
  payload.U32(0);
  Record(stream, Id::Window2, payload.Data);
}

// The texts of the sheet in the order they first appear, each once, and for
// every written text cell its index among them.
struct TSharedStrings {
  std::vector<std::u16string> Strings;
  std::vector<std::uint32_t> CellIndex; // per cell, row-major; only text cells' entries are used
  std::uint32_t References = 0;
};

TSharedStrings CollectStrings(const TSheet& sheet) {
  TSharedStrings shared;
  shared.CellIndex.resize(sheet.Cells.size());
  std::unordered_map<std::u16string, std::uint32_t> indexOf;
  for (std::size_t i = 0; i < sheet.Cells.size(); ++i) {
    const TCell& cell = sheet.Cells[i];
    if (cell.Kind != TCell::TKind::Text || cell.Text.empty()) continue;
    std::u16string text = Utf16FromUtf8(cell.Text);
    auto [position, added] = indexOf.try_emplace(std::move(text), static_cast<std::uint32_t>(shared.Strings.size()));
    if (added) shared.Strings.push_back(position->first);
    shared.CellIndex[i] = position->second;
    ++shared.References;
  }
  return shared;
}

void CellRecords(TByteBuffer& stream, const TSheet& sheet, const TSharedStrings& shared) {
  for (int row = 0; row < sheet.RowCount; ++row)
    for (int col = 0; col < sheet.ColCount; ++col) {
      const TCell& cell = sheet.At(row, col);
      if (!Written(cell)) continue;
      TByteBuffer payload;
      payload.U16(static_cast<std::uint16_t>(row));
      payload.U16(static_cast<std::uint16_t>(col));
      payload.U16(CellXf);
      if (cell.Kind == TCell::TKind::Number) {
        payload.F64(cell.Number);
        Record(stream, Id::Number, payload.Data);
      } else {
        payload.U32(shared.CellIndex[static_cast<std::size_t>(row) * sheet.ColCount + col]);
        Record(stream, Id::LabelSst, payload.Data);
      }
    }
}

std::once_flag GsfInitialised;

// Stores `stream` as the "Workbook" stream of a compound file at `tempPath`.
void WriteCompoundFile(const std::string& stream, const std::string& path, const std::string& tempPath) {
  std::call_once(GsfInitialised, [] { gsf_init(); });

  // Handing libgsf an open FILE keeps it from making and renaming a temporary
  // file of its own: the atomic save already does that.
  errno = 0;
  FILE* file = std::fopen(tempPath.c_str(), "wb");
  if (!file) throw EWorkbookError(WriteErrorMessage(path, errno != 0 ? errno : EIO));
  GsfOutput* sink = gsf_output_stdio_new_FILE(tempPath.c_str(), file, FALSE);
  if (!sink) {
    std::fclose(file);
    throw EWorkbookError(WriteErrorMessage(path, EIO));
  }
  GsfOutfile* compound = gsf_outfile_msole_new(sink);
  g_object_unref(sink); // the compound file holds its own reference
  GsfOutput* workbook = gsf_outfile_new_child(compound, "Workbook", FALSE);

  errno = 0;
  bool written = workbook != nullptr &&
                 gsf_output_write(workbook, stream.size(), reinterpret_cast<const guint8*>(stream.data()));
  if (workbook) {
    written = gsf_output_close(workbook) && written;
    g_object_unref(workbook);
  }
  written = gsf_output_close(GSF_OUTPUT(compound)) && written;
  const int error = errno;
  g_object_unref(compound);
  if (!written) throw EWorkbookError(WriteErrorMessage(path, error != 0 ? error : EIO));
}

} // namespace

std::string XlsWorkbookStream(const TSheet& sheet) {
  const TSharedStrings shared = CollectStrings(sheet);

  TByteBuffer stream;
  GlobalsHead(stream);
  const std::size_t sheetOffsetPosition = BoundSheetRecord(stream, Utf16FromUtf8(sheet.Name));
  SstRecords(stream, shared.Strings, shared.References);
  Record(stream, Id::Eof, {});

  stream.PatchU32(sheetOffsetPosition, static_cast<std::uint32_t>(stream.Size()));
  BofRecord(stream, 0x0010);
  DimensionsRecord(stream, UsedRange(sheet));
  CellRecords(stream, sheet, shared);
  Window2Record(stream);
  Record(stream, Id::Eof, {});
  return std::move(stream.Data);
}

void SaveXls(const TSheet& sheet, const std::string& path) {
  CheckSheet(sheet, TFileFormat::Xls);
  const std::string stream = XlsWorkbookStream(sheet);
  WriteFileAtomically(path, [&](const std::string& tempPath) { WriteCompoundFile(stream, path, tempPath); });
}

} // namespace torotare::workbook
