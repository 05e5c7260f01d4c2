// The spreadsheet server, driven through the automation layer as the export
// drives it, with random tables, sheet names, file names and file formats.
// Every failure must come back as EOleSysError (or its EOleException); a save
// that succeeds leaves exactly the workbook in the folder, and one that fails
// leaves the folder as it was, without a stray temporary file; and nothing
// stays open.

#include "export/Unit_xls.h"
#include "export/tare_grid.h"
#include "export/automation.h"
#include "export/excel_protocol.h"
#include "export/spreadsheet_server.h"
#include "fuzz/fuzz_support.h"
#include "model/number_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace torotare;
using namespace torotare::xls;
using torotare::fuzz::Fail;
using torotare::fuzz::Require;
namespace fs = std::filesystem;

constexpr std::string_view Separators[] = {".", ",", "\xd9\xab"};

constexpr int MaxRows = 200, MaxColumns = 5;
constexpr int OneWorksheetTemplate = xls::OneWorksheetWorkbook;
constexpr int Xlsx = xls::OpenXmlWorkbook, Xls = xls::Excel8Workbook;

// One folder for the whole run under $TMPDIR (or /tmp), emptied after every
// input and removed at exit.
class TScratchFolder {
public:
  TScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/torotare-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data()))
      Fail("cannot make a scratch folder", pattern);
    Path = pattern;
  }
  ~TScratchFolder() {
    std::error_code ignored;
    fs::remove_all(Path, ignored);
  }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Path))
      names.insert(entry.path().filename().string());
    return names;
  }

  void Empty() const {
    for (const auto& entry : fs::directory_iterator(Path))
      fs::remove_all(entry.path());
  }

  std::string Path;
};

const TScratchFolder& Scratch() {
  static const TScratchFolder folder;
  return folder;
}

// The target of a save, and the name it gets in the scratch folder when it
// lands there.
struct TTarget {
  std::string Path;
  std::string NameInFolder; // empty when a save there cannot succeed
};

std::string SafeBytes(FuzzedDataProvider& input, std::size_t maxLength) {
  std::string text = input.ConsumeRandomLengthString(maxLength);
  for (char& c : text)
    if (c == '/' || c == '\0')
      c = '_';
  return text;
}

TTarget PickTarget(FuzzedDataProvider& input) {
  const std::string& folder = Scratch().Path;
  constexpr const char* Endings[] = {".xlsx", ".xls", ".XLSX", "", ".xlsx.xls", ".csv"};
  switch (input.ConsumeIntegralInRange(0, 7)) {
  case 0: return {folder + "/tare.xlsx", "tare.xlsx"};
  case 1: return {folder + "/tare.xls", "tare.xls"};
  case 2: {
    const std::string name = SafeBytes(input, 40) + input.PickValueInArray(Endings);
    return {folder + "/" + name, name};
  }
  case 3: return {folder + "/missing/tare.xlsx", ""};
  case 4: return {folder, ""};
  case 5: return {folder + "/" + std::string(300, 'n') + ".xlsx", ""};
  case 6: return {"", ""};
  default: return {folder + "/", ""};
  }
}

// A cell as the export or a caller of the server might put it.
OleVariant RandomValue(FuzzedDataProvider& input, std::string_view separator, int& longTextsLeft) {
  switch (input.ConsumeIntegralInRange(0, 9)) {
  case 0: return OleVariant();
  case 1:
  case 2: {
    // Either side of the 15 bytes a value holds inside itself: every byte
    // must come back, in the value and in a copy of it.
    const std::string text = input.ConsumeRandomLengthString(24);
    OleVariant value(text);
    const OleVariant copy = value;
    Require(value.GetText() == text && copy.GetText() == text && copy == value, "a text value lost its bytes", text);
    return value;
  }
  case 3:
  case 4: {
    // What the tare grid holds: a number in the general format, in this or
    // the other notation.
    const double number = input.ConsumeFloatingPoint<double>();
    return OleVariant(FloatToStr(number, input.ConsumeBool() ? separator : std::string_view(".")));
  }
  case 5: return OleVariant(input.ConsumeIntegral<std::int32_t>());
  case 6: {
    double number;
    const auto bits = input.ConsumeIntegral<std::uint64_t>();
    std::memcpy(&number, &bits, sizeof number);
    return OleVariant(number);
  }
  case 7: return OleVariant(input.ConsumeBool());
  case 8:
    if (longTextsLeft > 0) {
      --longTextsLeft;
      // Around the 32767 characters a cell holds, in letters or in any one
      // byte (a lone UTF-8 continuation byte, say).
      const char filler = input.ConsumeBool() ? 'x' : static_cast<char>(input.ConsumeIntegral<std::uint8_t>());
      return OleVariant(std::string(input.ConsumeIntegralInRange<std::size_t>(32760, 32775), filler));
    }
    return OleVariant("");
  default: return OleVariant::CreateArray({1, 1}, {1, 1});
  }
}

std::string RandomSheetName(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 2)) {
  case 0: return "Tare table";
  case 1: return input.ConsumeRandomLengthString(40);
  default: {
    // A piece repeated: 31 characters can take many more bytes, or fewer.
    const std::string piece = input.ConsumeRandomLengthString(12);
    std::string name;
    for (int n = input.ConsumeIntegralInRange(1, 300); n > 0 && name.size() < 300; --n)
      name += piece;
    return name;
  }
  }
}

// Sets `far` for a reference that may lie anywhere up to the sheet's last row.
std::string RandomCellReference(FuzzedDataProvider& input, bool& far) {
  if (input.ConsumeBool())
    return input.ConsumeRandomLengthString(12);
  std::string reference;
  for (int letters = input.ConsumeIntegralInRange(1, 3); letters > 0; --letters)
    reference += static_cast<char>('A' + input.ConsumeIntegralInRange(0, 25));
  // Mostly near the table, sometimes out to the sheet's last row and beyond.
  if (input.ConsumeIntegralInRange(0, 7) != 0)
    return reference + std::to_string(input.ConsumeIntegralInRange(0, 300));
  far = true;
  return reference + std::to_string(input.ConsumeIntegralInRange(0, 1100000));
}

int PickFormat(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 3)) {
  case 0: return Xlsx;
  case 1: return Xls;
  case 2: return input.ConsumeBool() ? Xlsx : Xls;
  default: return input.ConsumeIntegral<int>();
  }
}

// What the perturbed runs do differently from the export.
enum TVariation : std::uint16_t {
  OddTemplate = 1 << 0,
  SecondWorkbook = 1 << 1,
  OddSheetIndex = 1 << 2,
  RandomRange = 1 << 3,
  ScalarValue = 1 << 4,
  ReadBack = 1 << 5,
  QuitEarly = 1 << 6,
  SaveAgain = 1 << 7,
  NoWorkbook = 1 << 8,
  ThroughExport = 1 << 9,
};

bool StartsWith(const std::string& path, std::string_view magic) {
  std::ifstream file(path, std::ios::binary);
  std::string head(magic.size(), '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  return file && head == magic;
}

// After a save: a success adds exactly the named file, in the format asked
// for; a failure changes nothing.
void CheckFolder(const std::set<std::string>& before, const TTarget& target, bool saved, int format) {
  const std::set<std::string> after = Scratch().Entries();
  if (!saved) {
    Require(after == before, "a failed save changed the folder");
    return;
  }
  Require(!target.NameInFolder.empty(), "a save succeeded where it cannot", target.Path);
  std::set<std::string> expected = before;
  expected.insert(target.NameInFolder);
  Require(after == expected, "a save left something else in the folder", target.NameInFolder);
  Require(fs::is_regular_file(target.Path), "the saved workbook is not a file");
  if (format == Xlsx)
    Require(StartsWith(target.Path, "PK\x03\x04"), "an .xlsx save is not a zip file");
  else
    Require(StartsWith(target.Path, "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"), "an .xls save is not a compound file");
}

long OpenFiles() {
  return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
}

void CheckMessage(const EOleSysError& e) {
  Require(!e.GetMessage().empty(), "an automation failure without a message");
}

// How one run calls the server. Everything but the table's cells is decided
// first, so that a large table cannot use up the input before the calls'
// own variations are read.
struct TScenario {
  std::uint16_t Flags = 0;
  int Template = OneWorksheetTemplate;
  int SheetIndex = 1;
  std::string SheetName;
  std::string FirstCell, LastCell;
  // Values written far out: the sheet may hold millions of cells, which take
  // seconds to save and exercise nothing a small save does not.
  bool FarRange = false;
  OleVariant ScalarValue;
  TTarget Target;
  int Format = Xlsx;
  int SecondFormat = Xlsx;
};

// The export's own sequence of calls, with the variations the flags ask for.
void DriveServer(const TScenario& run, const OleVariant& table, const std::set<std::string>& before) {
  OleVariant application = CreateAutomationObject("Excel.Application");
  bool saved = false;
  try {
    SetProperty(application, "Visible", false);
    if (!(run.Flags & NoWorkbook))
      CallMethod(GetProperty(application, "Workbooks"), "Add", run.Template);
    if (run.Flags & SecondWorkbook)
      CallMethod(GetProperty(application, "Workbooks"), "Add");
    const OleVariant book = GetProperty(GetProperty(application, "Workbooks"), "Item", 1);
    const OleVariant worksheet = GetProperty(GetProperty(book, "WorkSheets"), "Item", run.SheetIndex);
    SetProperty(worksheet, "Name", OleVariant(run.SheetName));

    const OleVariant range = GetProperty(worksheet, "Range", OleVariant(run.FirstCell), OleVariant(run.LastCell));
    SetProperty(range, "Value", run.Flags & ScalarValue ? run.ScalarValue : table);
    if (run.Flags & ReadBack) // a second write into the filled sheet, which the server refuses
      SetProperty(GetProperty(worksheet, "Range", OleVariant(run.FirstCell), OleVariant(run.LastCell)), "Value",
                  table);

    (void)GetProperty(application, "Version");
    SetProperty(application, "DisplayAlerts", false);
    if (run.Flags & QuitEarly)
      CallMethod(application, "Quit");
    if (!run.FarRange) {
      CallMethod(book, "SaveAs", OleVariant(run.Target.Path), run.Format);
      saved = true;
      CheckFolder(before, run.Target, saved, run.Format);
    }

    if (saved && run.Flags & SaveAgain) {
      // A second save over the first, possibly failing: the first file stays.
      const std::set<std::string> afterFirst = Scratch().Entries();
      try {
        CallMethod(book, "SaveAs", OleVariant(run.Target.Path), run.SecondFormat);
      } catch (const EOleSysError& e) {
        CheckMessage(e);
      }
      Require(Scratch().Entries() == afterFirst, "saving over a workbook changed the folder");
    }
  } catch (const EOleSysError& e) {
    CheckMessage(e);
  }
  if (!saved)
    CheckFolder(before, run.Target, false, run.Format);

  SetProperty(application, "DisplayAlerts", false);
  CallMethod(application, "Quit");
}

// A tare grid of random rows: random counts of millilitres and levels,
// blank rows, a random header, shown with the fuzzed decimal separator.
xls::TTareGridCells RandomGrid(FuzzedDataProvider& input, int rows, std::string_view separator) {
  xls::TTareGridCells grid{std::string(separator)};
  grid.SetRowCount(rows + 1);
  for (int column = 0; column < grid.ColCount(); ++column)
    grid.SetHeaderCell(column, input.ConsumeRandomLengthString(16));
  for (int row = 1; row <= rows; ++row) {
    if (input.ConsumeBool())
      continue; // stays blank, as after a failed refill
    TTareRow values;
    values.Number = row;
    values.Millilitres = input.ConsumeIntegral<std::int64_t>();
    values.Litres = static_cast<double>(values.Millilitres * 0.001L);
    values.LevelMm = input.ConsumeFloatingPoint<double>();
    grid.SetRow(row, values);
  }
  return grid;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const long openFilesBefore = OpenFiles();
  const std::string_view separator = input.PickValueInArray(Separators);
  RegisterSpreadsheetServer(std::string(separator));

  TScenario run;
  run.Flags = input.ConsumeIntegral<std::uint16_t>();
  const int rows = input.ConsumeIntegralInRange(0, MaxRows);
  const int columns = input.ConsumeIntegralInRange(0, MaxColumns);
  run.Format = PickFormat(input);
  run.SecondFormat = PickFormat(input);
  if (run.Flags & OddTemplate)
    run.Template = input.ConsumeIntegral<int>();
  if (run.Flags & OddSheetIndex)
    run.SheetIndex = input.ConsumeIntegralInRange(-1, 2);
  run.SheetName = RandomSheetName(input);
  run.FirstCell = xls::CellName(1, 1);
  run.LastCell = xls::CellName(rows, columns);
  if (run.Flags & RandomRange) {
    run.FirstCell = RandomCellReference(input, run.FarRange);
    run.LastCell = RandomCellReference(input, run.FarRange);
  }
  int longTexts = 1;
  if (run.Flags & ScalarValue)
    run.ScalarValue = RandomValue(input, separator, longTexts);
  run.Target = PickTarget(input);
  const std::set<std::string> before = Scratch().Entries();

  if (run.Flags & ThroughExport) {
    const xls::TTareGridCells grid = RandomGrid(input, rows, separator);
    bool shown = false;
    bool saved = false;
    try {
      saved = xls::ExportGridToExcel(grid, run.SheetName, run.Target.Path, [&](const std::string& message) {
        Require(!message.empty(), "the export showed an empty message");
        shown = true;
      });
      Require(saved != shown, "the export neither saved nor said why, or both");
    } catch (const EOleSysError& e) {
      CheckMessage(e);
    }
    // The export picks the format from the name, as Excel's version allows.
    CheckFolder(before, run.Target, saved, run.Target.Path.ends_with(".xlsx") ? Xlsx : Xls);
  } else {
    OleVariant table = OleVariant::CreateArray({1, rows}, {1, columns});
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= columns; ++c)
        table.GetArray().At(r, c) = RandomValue(input, separator, longTexts);
    DriveServer(run, table, before);
  }

  Scratch().Empty();
  Require(OpenFiles() == openFilesBefore, "a file opened during the run is still open");
  return 0;
}
