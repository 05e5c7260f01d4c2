#include "tests/workbook/sheet_fixture.h"
#include "save/save_error.h"
#include "save/save_file.h"
#include "workbook/workbook_save.h"
#include "workbook/xls_stream.h"
#include "tests/workbook/biff_records.h"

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

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace torotare::workbook;
namespace save = torotare::save;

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
    } catch (const save::ESaveError& error) {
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

// libgsf's own warnings go nowhere once a workbook has been saved: the
// program reports a save's failure itself. The quieting is GLib's, for
// libgsf's domains alone: another library's message, and anything else on
// standard error, still shows.
TEST_F(WorkbookFiles, LibgsfsOwnWarningsAreQuietAndOthersAreNot) {
  SaveWorkbook(SmallSheet(), (Folder / "t.xlsx").string(), TFileFormat::Xlsx);
  for (const char* domain : {"libgsf", "libgsf:msole", "libgsf:zip"}) {
    SCOPED_TRACE(domain);
    ::testing::internal::CaptureStderr();
    g_log(domain, G_LOG_LEVEL_WARNING, "a warning of libgsf's");
    g_log(domain, G_LOG_LEVEL_CRITICAL, "a critical of libgsf's");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
  ::testing::internal::CaptureStderr();
  g_log("torotare-test", G_LOG_LEVEL_WARNING, "another library's warning");
  std::fputs("a line of the program's own\n", stderr);
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("another library's warning"), std::string::npos) << shown;
  EXPECT_NE(shown.find("a line of the program's own"), std::string::npos) << shown;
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
    ExpectFailureLeavesFolder(save(Folder / "kept.xls" / ("t" + extension)), "is a file, not a folder");
    ExpectFailureLeavesFolder(save(Folder / ("folder" + extension)), "is a folder");
    ExpectFailureLeavesFolder(save(Folder.string() + "/"), "is a folder");
    ExpectFailureLeavesFolder(save(""), "No file name");

    TSheet tooWide = MakeSheet(1, format == TFileFormat::Xls ? XlsLimits.MaxCols + 1 : XlsxLimits.MaxCols + 1);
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
  save::TSaveSpace seen;
  EXPECT_THROW(save::SaveFile(target.string(),
                        [&](const save::TSaveSpace& space) {
                          seen = space;
                          WriteBytes(space.FilePath, "half written");
                          WriteBytes(fs::path(space.ScratchFolder) / "scratch", "a temporary");
                          throw std::runtime_error("producer failed");
                        }),
               std::runtime_error);
  EXPECT_EQ(fs::path(seen.ScratchFolder).parent_path(), Folder) << "the private folder must sit beside the target";
  EXPECT_EQ(fs::path(seen.FilePath).parent_path(), fs::path(seen.ScratchFolder));
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(Listing(Folder), std::set<std::string>{"kept.bin"});
}

// Lowers the largest file this process may write for as long as it lives:
// every write beyond it fails (EFBIG), those into the writers' temporary files
// included, as on a disk that fills up during the save.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &Saved);
    PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = Saved;
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, PreviousHandler);
  }

private:
  rlimit Saved{};
  void (*PreviousHandler)(int) = nullptr;
};

// A write that fails midway (a sheet cut off in a temporary file, which
// libxlsxwriter did not check) must never become a broken workbook saved over
// the user's file and reported as saved.
TEST_F(WorkbookFiles, AWriteThatFailsMidwayNeverReplacesTheFile) {
  TSheet sheet = MakeSheet(20000, 2);
  for (int row = 0; row < sheet.RowCount; ++row) {
    CellAt(sheet, row, 0) = {TCell::TKind::Number, row * 0.001, {}};
    CellAt(sheet, row, 1) = {TCell::TKind::Number, row * 5.0, {}};
  }
  for (TFileFormat format : BothFormats) {
    SCOPED_TRACE(FormatName(format));
    const fs::path target = Folder / (std::string("kept.") + FormatName(format));
    WriteBytes(target, "the user's old file");
    const TFileSizeLimit limit(64 * 1024);
    ExpectFailureLeavesFolder([&] { SaveWorkbook(sheet, target.string(), format); }, "could not be saved");
  }
}

// A product line's workbook: many sheets, each of 40 rows of litres and
// levels, made only when the writer asks for it.
class TManySheets final : public TWorkbookSource {
public:
  explicit TManySheets(std::size_t count) : Count(count) {}
  std::size_t SheetCount() const override { return Count; }
  std::unique_ptr<const TSheetSource> Sheet(std::size_t index) const override {
    auto sheet = std::make_unique<TOwnedSheet>();
    sheet->Cells = MakeSheet(40, 2, "T-" + std::to_string(index + 1));
    for (int row = 0; row < 40; ++row) {
      CellAt(sheet->Cells, row, 0) = {TCell::TKind::Number, row * 1.125 + static_cast<double>(index), {}};
      CellAt(sheet->Cells, row, 1) = {TCell::TKind::Number, row * 5.0, {}};
    }
    return sheet;
  }

private:
  struct TOwnedSheet final : TSheetSource {
    TSheet Cells;
    const std::string& Name() const override { return Cells.Name; }
    int RowCount() const override { return Cells.RowCount; }
    int ColCount() const override { return Cells.ColCount; }
    void ReadRows(const TRowReader& take) const override { TSheetCells(Cells).ReadRows(take); }
  };
  std::size_t Count;
};

// Lowers this process's limit of open files (soft and hard alike, as a
// container or a service manager sets it) so that at most `spare` more can
// open: the limit bounds the descriptors' numbers, and a new one takes the
// lowest number free.
void LimitOpenFiles(int spare) {
  const int lowestFree = ::dup(STDIN_FILENO);
  ::close(lowestFree);
  const rlimit limit{static_cast<rlim_t>(lowestFree + spare), static_cast<rlim_t>(lowestFree + spare)};
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) std::_Exit(3);
}

// More sheets than the usual limit of 1,024 open files: a writer that keeps a
// file per sheet fails at the 1,025th. Each save runs in a child process,
// whose limit the test can lower for good.
TEST_F(WorkbookFiles, ManySheetsNeedOnlyAFewOpenFiles) {
  for (TFileFormat format : BothFormats) {
    SCOPED_TRACE(FormatName(format));
    const fs::path target = Folder / (std::string("line.") + FormatName(format));
    EXPECT_EXIT(
        {
          LimitOpenFiles(8);
          try {
            SaveWorkbook(TManySheets(1100), target.string(), format);
          } catch (const save::ESaveError& error) {
            std::fprintf(stderr, "%s\n", error.GetMessage().c_str());
            std::_Exit(1);
          }
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_GT(fs::file_size(target), 1100u * 200);
  }
  EXPECT_EQ(Listing(Folder), (std::set<std::string>{"line.xls", "line.xlsx"}));
}

// With no file left to open, the save says so, and leaves nothing behind.
TEST_F(WorkbookFiles, AShortageOfOpenFilesIsNamed) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers probe memory through a pipe of their own: with no
  // descriptor free they report faults that are not there.
  GTEST_SKIP() << "the sanitizers need free file descriptors of their own";
#endif
  for (TFileFormat format : BothFormats) {
    SCOPED_TRACE(FormatName(format));
    const fs::path target = Folder / (std::string("line.") + FormatName(format));
    EXPECT_EXIT(
        {
          LimitOpenFiles(0);
          try {
            SaveWorkbook(TManySheets(3), target.string(), format);
          } catch (const save::ESaveError& error) {
            std::fprintf(stderr, "%s\n", error.GetMessage().c_str());
            std::_Exit(1);
          }
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "could not be saved: too many files are open in this program");
  }
  EXPECT_EQ(Listing(Folder), std::set<std::string>{});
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
      {"xls rows", TFileFormat::Xls, MakeSheet(XlsLimits.MaxRows + 1, 1), "65537 rows"},
      {"xls columns", TFileFormat::Xls, MakeSheet(1, XlsLimits.MaxCols + 1), "at most 256 columns"},
      {"xlsx rows", TFileFormat::Xlsx, MakeSheet(XlsxLimits.MaxRows + 1, 1), "at most 1048576 rows"},
      {"xlsx columns", TFileFormat::Xlsx, MakeSheet(1, XlsxLimits.MaxCols + 1), "at most 16384 columns"},
      {"empty name", TFileFormat::Xls, MakeSheet(1, 1, ""), "1 to 31 characters"},
      {"32 characters", TFileFormat::Xlsx, MakeSheet(1, 1, std::string(32, 'n')), "1 to 31 characters"},
      {"slash", TFileFormat::Xls, MakeSheet(1, 1, "a/b"), "cannot contain"},
      {"bracket", TFileFormat::Xlsx, MakeSheet(1, 1, "[a]"), "cannot contain"},
      {"apostrophe", TFileFormat::Xls, MakeSheet(1, 1, "'a"), "apostrophe"},
      {"control character", TFileFormat::Xlsx, MakeSheet(1, 1, "a\tb"), "control characters"},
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

TEST(WorkbookFormat, CellReferences) {
  EXPECT_EQ(CellReference(0, 0), "A1");
  EXPECT_EQ(CellReference(20, 2), "C21");
  EXPECT_EQ(CellReference(0, 25), "Z1");
  EXPECT_EQ(CellReference(0, 26), "AA1");
  EXPECT_EQ(CellReference(65535, 255), "IV65536");
  EXPECT_EQ(CellReference(1048575, 16383), "XFD1048576");
}

using torotare::workbook::testing::Records;
using torotare::workbook::testing::TRecord;
using torotare::workbook::testing::U16At;
using torotare::workbook::testing::U32At;

// Record identifiers, as the BIFF8 documentation names them.
enum : std::uint16_t {
  Eof = 0x000A, CalcCount = 0x000C, CalcMode = 0x000D, CalcPrecision = 0x000E, CalcRefMode = 0x000F,
  CalcDelta = 0x0010, CalcIter = 0x0011, Protect = 0x0012, Password = 0x0013, Header = 0x0014, Footer = 0x0015,
  WinProtect = 0x0019, Date1904 = 0x0022, PrintRowCol = 0x002A, PrintGrid = 0x002B, Font = 0x0031,
  Continue = 0x003C, Window1 = 0x003D, Backup = 0x0040, CodePage = 0x0042, DefColWidth = 0x0055,
  WriteAccess = 0x005C, CalcSaveRecalc = 0x005F, Guts = 0x0080, WsBool = 0x0081, GridSet = 0x0082,
  HCenter = 0x0083, VCenter = 0x0084, BoundSheet8 = 0x0085, Country = 0x008C, HideObj = 0x008D, Setup = 0x00A1,
  Mms = 0x00C1, DbCell = 0x00D7, BookBool = 0x00DA, Xf = 0x00E0, InterfaceHdr = 0x00E1, InterfaceEnd = 0x00E2,
  Sst = 0x00FC, LabelSst = 0x00FD, ExtSst = 0x00FF, RrTabId = 0x013D, UsesElfs = 0x0160, Dsf = 0x0161,
  Prot4Rev = 0x01AF, RefreshAll = 0x01B7, Prot4RevPass = 0x01BC, Dimensions = 0x0200, Number = 0x0203,
  Row = 0x0208, Index = 0x020B, DefaultRowHeight = 0x0225, Window2 = 0x023E, Style = 0x0293, Format = 0x041E,
  Bof = 0x0809,
  CellTable = 0xFFFF // 1*(1*Row *CELL 1*DBCell)
};

// One element of a substream's grammar: a record repeated Min to Max times
// (Max 0: no limit).
struct TStep {
  std::uint16_t Id;
  int Min = 1, Max = 1;
};

// The records that the published BIFF8 grammar ([MS-XLS], "Globals
// Substream" and "Worksheet Substream" with their common productions) does
// not mark optional, in its order, plus the optional ones we write.
const std::vector<TStep> GlobalsGrammar = {
    {Bof}, {InterfaceHdr}, {Mms}, {InterfaceEnd}, {WriteAccess}, {CodePage}, {Dsf}, {RrTabId},
    {WinProtect}, {Protect}, {Password}, {Prot4Rev}, {Prot4RevPass}, {Window1, 1, 0}, {Backup}, {HideObj},
    {Date1904}, {CalcPrecision}, {RefreshAll}, {BookBool}, {Font, 1, 510}, {Format, 8, 218}, {Xf, 16, 0},
    {Style, 1, 0}, {UsesElfs}, {BoundSheet8, 1, 0}, {Country}, {Sst, 0, 1}, {Continue, 0, 0}, {ExtSst}, {Eof}};
const std::vector<TStep> WorksheetGrammar = {
    {Bof}, {Index}, {CalcMode}, {CalcCount}, {CalcRefMode}, {CalcIter}, {CalcDelta}, {CalcSaveRecalc},
    {PrintRowCol}, {PrintGrid}, {GridSet}, {Guts}, {DefaultRowHeight}, {WsBool}, {Header}, {Footer}, {HCenter},
    {VCenter}, {Setup}, {DefColWidth}, {Dimensions}, {CellTable, 0, 1}, {Window2}, {Eof}};

// Walks `records` from `at` through `grammar`; returns where it stopped.
std::size_t Walk(const std::vector<TRecord>& records, std::size_t at, const std::vector<TStep>& grammar) {
  const auto next = [&](std::uint16_t id) { return at < records.size() && records[at].Id == id; };
  for (const TStep& step : grammar) {
    int count = 0;
    if (step.Id == CellTable) {
      while (next(Row)) {
        int rows = 0, dbCells = 0;
        for (; next(Row); ++at) ++rows;
        for (; next(Number) || next(LabelSst); ++at) {}
        for (; next(DbCell); ++at) ++dbCells;
        EXPECT_LE(rows, 32);
        EXPECT_GE(dbCells, 1) << "a row block ends in DBCELL, record " << at;
        ++count;
      }
      count = count > 0 ? 1 : 0;
    } else {
      for (; next(step.Id) && (step.Max == 0 || count < step.Max); ++at) ++count;
    }
    EXPECT_GE(count, step.Min) << "record " << std::hex << step.Id << " missing before record " << std::dec << at;
  }
  return at;
}

const TRecord& RecordAt(const std::vector<TRecord>& records, std::size_t position) {
  for (const TRecord& record : records)
    if (record.Position == position) return record;
  ADD_FAILURE() << "no record starts at " << position;
  return records.front();
}

// Excel, unlike the Python readers, refuses records over 8224 bytes and
// relies on the record order and on the positions that BOUNDSHEET, INDEX,
// DBCELL and EXTSST hold.
TEST(XlsStream, RecordsFollowTheFormatsGrammarAndPointWhereTheySay) {
  TSheet sheet = MakeSheet(70, 4);
  for (int row = 0; row < 70; ++row) {
    CellAt(sheet, row, 1) = {TCell::TKind::Number, row * 0.5, {}};
    CellAt(sheet, row, 2) = {TCell::TKind::Text, 0, "t" + std::to_string(row)}; // 70 strings: nine buckets
  }
  CellAt(sheet, 2, 3) = {TCell::TKind::Text, 0, std::string(20000, 'a')}; // spans three records
  CellAt(sheet, 3, 3) = {TCell::TKind::Text, 0, ""};                       // not written

  const std::string stream = XlsWorkbookStream(sheet);
  const std::vector<TRecord> records = Records(stream);
  for (const TRecord& record : records) EXPECT_LE(record.Data.size(), 8224u) << "record " << std::hex << record.Id;

  const std::size_t sheetStart = Walk(records, 0, GlobalsGrammar);
  EXPECT_EQ(Walk(records, sheetStart, WorksheetGrammar), records.size()) << "records after the worksheet's EOF";

  // BOUNDSHEET points at the sheet's BOF.
  const TRecord& boundSheet =
      *std::find_if(records.begin(), records.end(), [](const TRecord& r) { return r.Id == BoundSheet8; });
  EXPECT_EQ(U32At(boundSheet.Data, 0), records[sheetStart].Position);
  EXPECT_EQ(U16At(records[sheetStart].Data, 2), 0x0010);

  // DIMENSIONS: rows 0..70 (one past the last), columns 1..4, the written range only.
  const TRecord& dimensions =
      *std::find_if(records.begin(), records.end(), [](const TRecord& r) { return r.Id == Dimensions; });
  EXPECT_EQ(dimensions.Data, std::string("\0\0\0\0\x46\0\0\0\x01\0\x04\0\0\0", 14));

  // INDEX: the rows in use, DEFCOLWIDTH, and each DBCELL in turn; each DBCELL
  // points back at its first ROW and, row by row, at each row's first cell.
  const TRecord& index = records[sheetStart + 1];
  EXPECT_EQ(U32At(index.Data, 4), 0u);
  EXPECT_EQ(U32At(index.Data, 8), 70u);
  EXPECT_EQ(RecordAt(records, U32At(index.Data, 12)).Id, DefColWidth);
  std::vector<std::size_t> dbCells;
  for (const TRecord& record : records)
    if (record.Id == DbCell) dbCells.push_back(record.Position);
  ASSERT_EQ(dbCells.size(), 3u) << "rows 0-31, 32-63, 64-69";
  ASSERT_EQ(index.Data.size(), 16 + 4 * dbCells.size());
  for (std::size_t block = 0; block < dbCells.size(); ++block) {
    SCOPED_TRACE(block);
    EXPECT_EQ(U32At(index.Data, 16 + 4 * block), dbCells[block]);
    const TRecord& dbCell = RecordAt(records, dbCells[block]);
    const std::size_t firstRow = dbCell.Position - U32At(dbCell.Data, 0);
    EXPECT_EQ(RecordAt(records, firstRow).Id, Row);
    std::size_t cell = firstRow + 20;
    for (std::size_t k = 0; 4 + 2 * k < dbCell.Data.size(); ++k) {
      cell += U16At(dbCell.Data, 4 + 2 * k);
      const TRecord& first = RecordAt(records, cell);
      EXPECT_TRUE(first.Id == Number || first.Id == LabelSst);
      EXPECT_EQ(U16At(first.Data, 0), block * 32 + k) << "the first cell of its row";
    }
  }

  // EXTSST: eight strings a bucket, each bucket's first string where it says.
  const TRecord& extSst =
      *std::find_if(records.begin(), records.end(), [](const TRecord& r) { return r.Id == ExtSst; });
  EXPECT_EQ(U16At(extSst.Data, 0), 8);
  ASSERT_EQ(extSst.Data.size(), 2u + 8 * 9);
  const TRecord& sst = *std::find_if(records.begin(), records.end(), [](const TRecord& r) { return r.Id == Sst; });
  EXPECT_EQ(U32At(extSst.Data, 2), sst.Position + 4 + 8) << "the first string follows the counts";
  for (std::size_t bucket = 0; bucket < 9; ++bucket) {
    const std::size_t position = U32At(extSst.Data, 2 + 8 * bucket);
    const std::size_t offset = U16At(extSst.Data, 6 + 8 * bucket);
    const TRecord& holder = RecordAt(records, position - offset);
    EXPECT_TRUE(holder.Id == Sst || holder.Id == Continue);
  }
  // Both continuation records start with the repeated "compressed" flags byte.
  for (const TRecord& record : records)
    if (record.Id == Continue) {
      EXPECT_EQ(record.Data.front(), '\0');
    }
}

// Several sheets: one BOUNDSHEET each, in order, pointing at its own
// worksheet substream; one string table for all, each LABELSST indexing the
// text it stands for; only the first sheet selected.
TEST(XlsStream, SeveralSheetsShareOneStringTableAndPointAtTheirOwnSubstreams) {
  std::vector<TSheet> sheets;
  for (const std::vector<std::string>& texts :
       {std::vector<std::string>{"a", "b"}, std::vector<std::string>{"b", "c", "a"}}) {
    TSheet sheet = MakeSheet(static_cast<int>(texts.size()), 2);
    sheet.Name = "S" + std::to_string(sheets.size() + 1);
    for (std::size_t row = 0; row < texts.size(); ++row) {
      CellAt(sheet, static_cast<int>(row), 0) = {TCell::TKind::Text, 0, texts[row]};
      CellAt(sheet, static_cast<int>(row), 1) = {TCell::TKind::Number, 1.5, {}};
    }
    sheets.push_back(std::move(sheet));
  }
  const std::vector<TRecord> records = Records(XlsWorkbookStream(sheets));
  std::size_t next = Walk(records, 0, GlobalsGrammar);
  std::vector<std::uint32_t> starts;
  for (const TRecord& record : records)
    if (record.Id == BoundSheet8) starts.push_back(U32At(record.Data, 0));
  ASSERT_EQ(starts.size(), 2u);
  const TRecord& sst = *std::find_if(records.begin(), records.end(), [](const TRecord& r) { return r.Id == Sst; });
  EXPECT_EQ(U32At(sst.Data, 0), 5u) << "five text cells";
  EXPECT_EQ(U32At(sst.Data, 4), 3u) << "three strings: a, b, c";
  const std::vector<std::vector<std::uint32_t>> expectedIndexes{{0, 1}, {1, 2, 0}};
  for (std::size_t s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(starts[s], records[next].Position);
    const std::size_t end = Walk(records, next, WorksheetGrammar);
    std::vector<std::uint32_t> indexes;
    for (std::size_t i = next; i < end; ++i) {
      if (records[i].Id == LabelSst) indexes.push_back(U32At(records[i].Data, 6));
      if (records[i].Id == Window2) {
        EXPECT_EQ((U16At(records[i].Data, 0) & 0x0600) != 0, s == 0) << "selected and shown";
      }
    }
    EXPECT_EQ(indexes, expectedIndexes[s]);
    next = end;
  }
  EXPECT_EQ(next, records.size());
}

} // namespace
