#include "sheet_fixture.h"
#include "export/workbook.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "export/atomic_file.h"

namespace fs = std::filesystem;
using namespace torotare::workbook;

namespace {

using torotare::workbook::testing::MakeSheet;

TCell& CellAt(TSheet& sheet, int row, int col) {
  return sheet.Cells[static_cast<std::size_t>(row) * sheet.ColCount + col];
}

TSheet SmallSheet() {
  TSheet sheet = MakeSheet(3, 3);
  CellAt(sheet, 0, 0) = {TCell::TKind::Number, 0.379, {}};
  CellAt(sheet, 1, 1) = {TCell::TKind::Text, 0, "Литры"};
  return sheet;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

const char* FormatName(TFileFormat format) { return format == TFileFormat::Xls ? "xls" : "xlsx"; }

constexpr TFileFormat BothFormats[] = {TFileFormat::Xls, TFileFormat::Xlsx};

class WorkbookFiles : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "workbook_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
  }
  void TearDown() override {
    SetWriteFailureForTesting(0);
    fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(Folder);
  }

  // Runs `save`, expects it to fail with a message containing `expected`,
  // and checks that the folder holds exactly what it held before.
  template <class TSave>
  void ExpectFailureLeavesFolder(TSave save, const std::string& expected) {
    const auto before = Listing(Folder);
    std::map<std::string, std::string> contents;
    for (const auto& name : before)
      if (fs::is_regular_file(Folder / name)) contents[name] = ReadBytes(Folder / name);
    try {
      save();
      ADD_FAILURE() << "the save did not fail";
    } catch (const EWorkbookError& error) {
      EXPECT_NE(error.GetMessage().find(expected), std::string::npos) << error.GetMessage();
    }
    EXPECT_EQ(Listing(Folder), before);
    for (const auto& [name, bytes] : contents) EXPECT_EQ(ReadBytes(Folder / name), bytes) << name;
  }

  fs::path Folder;
};

TEST_F(WorkbookFiles, WritesEachFormatAndReplacesAnOldFileKeepingItsPermissions) {
  const std::string xlsxSignature = "PK\x03\x04";
  const std::string compoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  for (TFileFormat format : BothFormats) {
    SCOPED_TRACE(FormatName(format));
    const fs::path target = Folder / (std::string("tare.") + FormatName(format));
    WriteBytes(target, "old content");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    SaveWorkbook(SmallSheet(), target.string(), format);

    const std::string bytes = ReadBytes(target);
    const std::string& signature = format == TFileFormat::Xls ? compoundSignature : xlsxSignature;
    EXPECT_EQ(bytes.substr(0, signature.size()), signature);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }
  EXPECT_EQ(Listing(Folder), (std::set<std::string>{"tare.xls", "tare.xlsx"}));
}

// A save closes every file it opened, also for a sheet with nothing to write
// (libxlsxwriter's row store is closed only when a row went into it).
TEST_F(WorkbookFiles, SavesCloseEveryFileTheyOpen) {
  const auto openFiles = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()); };
  TSheet leadingNul = MakeSheet(1, 1);
  CellAt(leadingNul, 0, 0) = {TCell::TKind::Text, 0, std::string("\0x", 2)};
  const std::pair<const char*, TSheet> sheets[] = {{"cells", SmallSheet()},
                                                   {"no cells", MakeSheet(0, 0)},
                                                   {"empty cells", MakeSheet(2, 2)},
                                                   {"a text that starts with NUL", leadingNul}};
  for (TFileFormat format : BothFormats)
    for (const auto& [what, sheet] : sheets) {
      SCOPED_TRACE(std::string(FormatName(format)) + ", " + what);
      const auto before = openFiles();
      SaveWorkbook(sheet, (Folder / "t").string(), format);
      EXPECT_EQ(openFiles(), before);
    }
}

TEST_F(WorkbookFiles, WritesThroughASymbolicLink) {
  const fs::path target = Folder / "real.xls";
  const fs::path link = Folder / "link.xls";
  WriteBytes(target, "old content");
  fs::create_symlink(target, link);

  SaveWorkbook(SmallSheet(), link.string(), TFileFormat::Xls);

  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(target).substr(0, 4), "\xD0\xCF\x11\xE0");
  EXPECT_EQ(Listing(Folder), (std::set<std::string>{"link.xls", "real.xls"}));
}

TEST_F(WorkbookFiles, FailedSavesLeaveTheFolderAsItWas) {
  WriteBytes(Folder / "kept.xls", std::string("old\0bytes\xFF", 10));
  WriteBytes(Folder / "kept.xlsx", "old xlsx");
  fs::create_directory(Folder / "folder.xls");
  fs::create_directory(Folder / "folder.xlsx");

  for (TFileFormat format : BothFormats) {
    SCOPED_TRACE(FormatName(format));
    const std::string extension = std::string(".") + FormatName(format);
    auto save = [&](const fs::path& path) { return [&, path] { SaveWorkbook(SmallSheet(), path.string(), format); }; };

    ExpectFailureLeavesFolder(save(Folder / "missing" / ("t" + extension)), "does not exist. Choose an existing folder");
    ExpectFailureLeavesFolder(save(Folder / "kept.xls" / ("t" + extension)), "does not exist");
    ExpectFailureLeavesFolder(save(Folder / ("folder" + extension)), "is a folder");
    ExpectFailureLeavesFolder(save(Folder.string() + "/"), "is a folder");
    ExpectFailureLeavesFolder(save(""), "No file name");

    SetWriteFailureForTesting(ENOSPC);
    ExpectFailureLeavesFolder(save(Folder / ("kept" + extension)), "not enough space on the disk");
    ExpectFailureLeavesFolder(save(Folder / ("new" + extension)), "not enough space on the disk");
    SetWriteFailureForTesting(EIO);
    ExpectFailureLeavesFolder(save(Folder / ("kept" + extension)), "could not be saved");
    SetWriteFailureForTesting(0);

    TSheet tooWide = MakeSheet(1, format == TFileFormat::Xls ? XlsMaxCols + 1 : XlsxMaxCols + 1);
    ExpectFailureLeavesFolder([&] { SaveWorkbook(tooWide, (Folder / ("kept" + extension)).string(), format); },
                              "columns");
  }
}

TEST_F(WorkbookFiles, PermissionFailuresLeaveTheFolderAsItWas) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes regardless of permissions";
  WriteBytes(Folder / "locked.xls", "read-only file");
  fs::permissions(Folder / "locked.xls", fs::perms::owner_read);
  ExpectFailureLeavesFolder([&] { SaveWorkbook(SmallSheet(), (Folder / "locked.xls").string(), TFileFormat::Xls); },
                            "is read-only");

  WriteBytes(Folder / "kept.xlsx", "old xlsx");
  fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec);
  const std::pair<const char*, TFileFormat> targets[] = {{"kept.xlsx", TFileFormat::Xlsx}, {"new.xls", TFileFormat::Xls}};
  for (const auto& [name, format] : targets)
    ExpectFailureLeavesFolder([&] { SaveWorkbook(SmallSheet(), (Folder / name).string(), format); },
                              "no permission to write in the folder");
}

TEST_F(WorkbookFiles, AFailingProducerLeavesNoTemporaryFile) {
  const fs::path target = Folder / "kept.bin";
  WriteBytes(target, "old");
  std::string seenPath;
  EXPECT_THROW(WriteFileAtomically(target.string(),
                                   [&](const std::string& tempPath) {
                                     seenPath = tempPath;
                                     WriteBytes(tempPath, "half written");
                                     throw std::runtime_error("producer failed");
                                   }),
               std::runtime_error);
  EXPECT_EQ(fs::path(seenPath).parent_path(), Folder) << "the temporary file must sit beside the target";
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(Listing(Folder), std::set<std::string>{"kept.bin"});
}

// What either format cannot hold is refused, never cut: limits one past the
// format's grid, names Excel rejects, and cell contents it cannot store.
TEST_F(WorkbookFiles, RefusesWhatTheFormatCannotHold) {
  struct TCase {
    const char* What;
    TFileFormat Format;
    TSheet Sheet;
    const char* Expected;
  };
  TSheet notANumber = SmallSheet();
  CellAt(notANumber, 2, 1) = {TCell::TKind::Number, std::numeric_limits<double>::quiet_NaN(), {}};
  TSheet infinite = SmallSheet();
  CellAt(infinite, 0, 2) = {TCell::TKind::Number, -std::numeric_limits<double>::infinity(), {}};
  TSheet longText = SmallSheet();
  CellAt(longText, 1, 0) = {TCell::TKind::Text, 0, std::string(MaxCellTextLength + 1, 'x')};
  TSheet longCyrillic = SmallSheet();
  for (int i = 0; i <= MaxCellTextLength; ++i) CellAt(longCyrillic, 2, 2).Text += "Ж";
  CellAt(longCyrillic, 2, 2).Kind = TCell::TKind::Text;
  // Stray continuation bytes are stored as one U+FFFD each, so they count.
  TSheet strayBytes = SmallSheet();
  CellAt(strayBytes, 0, 1) = {TCell::TKind::Text, 0, "x" + std::string(MaxCellTextLength, '\x80')};

  std::vector<TCase> cases = {
      {"xls rows", TFileFormat::Xls, MakeSheet(XlsMaxRows + 1, 1), "65537 rows"},
      {"xls columns", TFileFormat::Xls, MakeSheet(1, XlsMaxCols + 1), "at most 256 columns"},
      {"xlsx rows", TFileFormat::Xlsx, MakeSheet(XlsxMaxRows + 1, 1), "at most 1048576 rows"},
      {"xlsx columns", TFileFormat::Xlsx, MakeSheet(1, XlsxMaxCols + 1), "at most 16384 columns"},
      {"empty name", TFileFormat::Xls, MakeSheet(1, 1, ""), "1 to 31 characters"},
      {"32 characters", TFileFormat::Xlsx, MakeSheet(1, 1, std::string(32, 'n')), "1 to 31 characters"},
      {"slash", TFileFormat::Xls, MakeSheet(1, 1, "a/b"), "cannot contain"},
      {"bracket", TFileFormat::Xlsx, MakeSheet(1, 1, "[a]"), "cannot contain"},
      {"apostrophe", TFileFormat::Xls, MakeSheet(1, 1, "'a"), "apostrophe"},
      {"NaN", TFileFormat::Xlsx, notANumber, "Cell B3"},
      {"infinity", TFileFormat::Xls, infinite, "Cell C1"},
      {"long text", TFileFormat::Xlsx, longText, "cell A2 is longer than the 32767"},
      {"long Cyrillic text", TFileFormat::Xls, longCyrillic, "cell C3"},
      {"text of stray bytes", TFileFormat::Xls, strayBytes, "cell B1"},
      {"name of stray bytes", TFileFormat::Xls, MakeSheet(1, 1, "a" + std::string(300, '\x80')), "1 to 31 characters"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectFailureLeavesFolder([&] { SaveWorkbook(c.Sheet, (Folder / "t").string(), c.Format); }, c.Expected);
  }

  TSheet widest = MakeSheet(1, 1, std::string(31, 'n'));
  widest.Name.replace(0, 1, "Ж");
  for (TFileFormat format : BothFormats) EXPECT_NO_THROW(SaveWorkbook(widest, (Folder / "t").string(), format));
}

TEST(WorkbookFormat, NumbersAndCellReferences) {
  EXPECT_EQ(FileFormatFromNumber(51), TFileFormat::Xlsx);
  EXPECT_EQ(FileFormatFromNumber(56), TFileFormat::Xls);
  EXPECT_EQ(FileFormatFromNumber(52), std::nullopt);
  EXPECT_EQ(CellReference(0, 0), "A1");
  EXPECT_EQ(CellReference(20, 2), "C21");
  EXPECT_EQ(CellReference(0, 25), "Z1");
  EXPECT_EQ(CellReference(0, 26), "AA1");
  EXPECT_EQ(CellReference(65535, 255), "IV65536");
  EXPECT_EQ(CellReference(1048575, 16383), "XFD1048576");
}

struct TRecord {
  std::uint16_t Id;
  std::string Data;
};

std::vector<TRecord> Records(const std::string& stream) {
  std::vector<TRecord> records;
  std::size_t at = 0;
  while (at + 4 <= stream.size()) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(stream[i]); };
    const std::uint16_t id = byte(at) | byte(at + 1) << 8;
    const std::size_t size = byte(at + 2) | byte(at + 3) << 8;
    records.push_back({id, stream.substr(at + 4, size)});
    at += 4 + size;
  }
  EXPECT_EQ(at, stream.size()) << "the last record runs past the stream";
  return records;
}

std::uint32_t U32At(const std::string& data, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(data[at + i]);
  return value;
}

// Excel, unlike the Python readers, refuses records over 8224 bytes and
// relies on the record order and the sheet's offset.
TEST(XlsStream, RecordOrderOffsetsAndSizes) {
  TSheet sheet = MakeSheet(4, 4);
  CellAt(sheet, 1, 1) = {TCell::TKind::Number, 5, {}};
  CellAt(sheet, 2, 2) = {TCell::TKind::Text, 0, std::string(20000, 'a')}; // spans three records
  CellAt(sheet, 2, 1) = {TCell::TKind::Text, 0, ""};                       // not written

  const std::string stream = XlsWorkbookStream(sheet);
  const std::vector<TRecord> records = Records(stream);

  std::vector<std::uint16_t> ids;
  for (const TRecord& record : records) {
    ids.push_back(record.Id);
    EXPECT_LE(record.Data.size(), 8224u) << "record " << std::hex << record.Id;
  }
  std::vector<std::uint16_t> expected = {0x0809, 0x0042, 0x003D};
  expected.insert(expected.end(), 5, 0x0031);  // FONT
  expected.insert(expected.end(), 16, 0x00E0); // XF
  expected.insert(expected.end(), {0x0293, 0x0085, 0x00FC, 0x003C, 0x003C, 0x000A});
  expected.insert(expected.end(), {0x0809, 0x0200, 0x0203, 0x00FD, 0x023E, 0x000A});
  EXPECT_EQ(ids, expected);

  std::size_t sheetBof = 0;
  for (std::size_t i = 0; i < 30; ++i) sheetBof += 4 + records[i].Data.size();
  EXPECT_EQ(U32At(records[25].Data, 0), sheetBof) << "BOUNDSHEET points at the sheet's BOF";
  EXPECT_EQ(records[30].Data.substr(2, 2), std::string("\x10\x00", 2));
  // DIMENSIONS: rows 1..3 (one past the last), columns 1..3, the used range only.
  EXPECT_EQ(records[31].Data, std::string("\x01\0\0\0\x03\0\0\0\x01\0\x03\0\0\0", 14));
  // Both continuation records start with the repeated "compressed" flags byte.
  EXPECT_EQ(records[27].Data.front(), '\0');
  EXPECT_EQ(records[28].Data.front(), '\0');
}

} // namespace
