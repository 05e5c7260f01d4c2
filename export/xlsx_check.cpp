#include "export/xlsx_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <charconv>
#include <optional>
#include <set>
#include <string_view>

#include <zlib.h>

namespace torotare::xls {
namespace {

std::uint32_t Le(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

struct TMember {
  std::string Name;
  std::uint32_t Method, Crc, CompressedSize, Size, LocalHeader;
};

// What one member holds, gathered while it inflates a piece at a time.
class TMemberReader {
public:
  explicit TMemberReader(bool xml) : Xml(xml) {}

  void Take(const unsigned char* bytes, std::size_t size) {
    Crc = crc32(Crc, bytes, static_cast<uInt>(size));
    Size += size;
    if (!Xml) return;
    const std::string_view piece(reinterpret_cast<const char*>(bytes), size);
    if (Head.size() < 512) Head.append(piece.substr(0, 512 - Head.size()));
    // "<row " may straddle two pieces: keep the last four characters.
    std::string window = Carry;
    window.append(piece);
    for (std::size_t at = window.find("<row "); at != std::string::npos; at = window.find("<row ", at + 1)) ++Rows;
    Carry = window.substr(window.size() - std::min<std::size_t>(4, window.size()));
    Tail.append(piece.substr(piece.size() - std::min<std::size_t>(64, piece.size())));
    if (Tail.size() > 64) Tail.erase(0, Tail.size() - 64);
  }

  // The root element's end tag closes the part.
  bool Closed() const {
    std::size_t at = 0;
    while ((at = Head.find('<', at)) != std::string::npos && at + 1 < Head.size() && Head[at + 1] == '?') ++at;
    if (at == std::string::npos) return false;
    const std::size_t end = Head.find_first_of(" \t\r\n/>", at + 1);
    if (end == std::string::npos) return false;
    const std::string endTag = "</" + Head.substr(at + 1, end - at - 1) + ">";
    std::string_view tail = Tail;
    while (!tail.empty() && std::string_view(" \t\r\n").find(tail.back()) != std::string_view::npos)
      tail.remove_suffix(1);
    return tail.ends_with(endTag);
  }

  bool Xml;
  uLong Crc = crc32(0, nullptr, 0);
  std::uint64_t Size = 0;
  long Rows = 0;
  std::string Head, Tail, Carry;
};

std::string Inflate(std::string_view data, TMemberReader& reader, std::uint32_t method) {
  if (method == 0) {
    reader.Take(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    return {};
  }
  if (method != Z_DEFLATED) return "a member is stored in an unknown way";
  z_stream zip{};
  if (inflateInit2(&zip, -MAX_WBITS) != Z_OK) return "there is not enough memory to read it back";
  zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zip.avail_in = static_cast<uInt>(data.size());
  std::array<unsigned char, 64 * 1024> out;
  int result = Z_OK;
  while (result == Z_OK) {
    zip.next_out = out.data();
    zip.avail_out = static_cast<uInt>(out.size());
    result = inflate(&zip, Z_NO_FLUSH);
    reader.Take(out.data(), out.size() - zip.avail_out);
    if (result == Z_BUF_ERROR && zip.avail_in == 0) break;
  }
  inflateEnd(&zip);
  return result == Z_STREAM_END ? "" : "a member is cut off";
}

} // namespace

namespace {

// N of "xl/worksheets/sheetN.xml", libxlsxwriter's name of the Nth sheet.
std::optional<std::size_t> WorksheetNumber(std::string_view name) {
  constexpr std::string_view prefix = "xl/worksheets/sheet", suffix = ".xml";
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

} // namespace

std::string XlsxPackageProblem(const std::string& file, long rowsWithCells) {
  return XlsxPackageProblem(file, std::span<const long>(&rowsWithCells, 1));
}

std::string XlsxPackageProblem(const std::string& file, std::span<const long> rowsWithCells) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string_view zip = bytes;

  // The end of the central directory: 22 bytes and a comment of up to 64 KiB.
  const std::size_t searchFrom = zip.size() >= 22 ? zip.size() - 22 : std::string_view::npos;
  std::size_t end = std::string_view::npos;
  for (std::size_t at = searchFrom; at != std::string_view::npos && zip.size() - at <= 22 + 0xFFFF; --at) {
    if (zip.compare(at, 4, "PK\x05\x06") == 0) {
      end = at;
      break;
    }
    if (at == 0) break;
  }
  if (end == std::string_view::npos) return "the zip directory is missing";
  const std::uint32_t count = Le(zip, end + 10, 2), directorySize = Le(zip, end + 12, 4),
                      directory = Le(zip, end + 16, 4);
  if (std::uint64_t{directory} + directorySize > end) return "the zip directory is damaged";

  std::set<std::string> names;
  std::size_t at = directory;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (at + 46 > end || zip.compare(at, 4, "PK\x01\x02") != 0) return "the zip directory is damaged";
    const std::uint32_t nameLength = Le(zip, at + 28, 2);
    TMember member{std::string(zip.substr(at + 46, nameLength)), Le(zip, at + 10, 2), Le(zip, at + 16, 4),
                   Le(zip, at + 20, 4), Le(zip, at + 24, 4), Le(zip, at + 42, 4)};
    at += 46 + nameLength + Le(zip, at + 30, 2) + Le(zip, at + 32, 2);

    const std::size_t local = member.LocalHeader;
    if (local + 30 > directory || zip.compare(local, 4, "PK\x03\x04") != 0) return "a zip member is damaged";
    const std::size_t data = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
    if (data + member.CompressedSize > directory) return "a zip member is cut off";

    const bool xml = member.Name.ends_with(".xml") || member.Name.ends_with(".rels");
    TMemberReader reader(xml);
    if (std::string problem = Inflate(zip.substr(data, member.CompressedSize), reader, member.Method);
        !problem.empty())
      return problem + " (" + member.Name + ")";
    if (reader.Size != member.Size || reader.Crc != member.Crc) return member.Name + " does not match its checksum";
    if (xml && !reader.Closed()) return member.Name + " is cut off";
    if (const std::optional<std::size_t> sheet = WorksheetNumber(member.Name);
        sheet && *sheet >= 1 && *sheet <= rowsWithCells.size() && reader.Rows != rowsWithCells[*sheet - 1])
      return (rowsWithCells.size() == 1 ? std::string("the worksheet") : "the worksheet " + std::to_string(*sheet)) +
             " holds " + std::to_string(reader.Rows) + " of " +
             std::to_string(rowsWithCells[*sheet - 1]) + " rows";
    names.insert(member.Name);
  }
  for (const char* required : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels"})
    if (!names.contains(required)) return std::string(required) + " is missing";
  for (std::size_t sheet = 1; sheet <= std::max<std::size_t>(rowsWithCells.size(), 1); ++sheet)
    if (const std::string part = "xl/worksheets/sheet" + std::to_string(sheet) + ".xml"; !names.contains(part))
      return part + " is missing";
  return {};
}

} // namespace torotare::xls
