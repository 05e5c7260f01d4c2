#include "export/Unit_xls.h"
#include "export/automation.h"
#include "export/spreadsheet_server.h"
#include "tests/export/automation_registration.h"
#include "tests/workbook/biff_records.h"
#include "model/tank.h"
#include "model/tare_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace torotare::xls {
namespace {

namespace fs = std::filesystem;
using namespace torotare::workbook;

// The default tank's table as the window's grid shows it under a decimal comma.
TTareGridCells TareGrid(int overallHeight = 202) {
  TTankInputs inputs = DefaultTankInputs(",");
  inputs.OverallHeight = std::to_string(overallHeight);
  return TTareGridCells::ForTable(ProfileFromInputs(inputs, ","), DefaultLevelStepMm, ",");
}

// Stands between the export and the real server's application object, noting
// each call on it and optionally reporting another version.
class TApplicationSpy final : public IDispatch {
public:
  explicit TApplicationSpy(DispatchRef inner) : Inner(std::move(inner)) {}

  HRESULT GetIDsOfNames(const std::string& name, LCID locale, DISPID& id) override {
    const HRESULT result = Inner->GetIDsOfNames(name, locale, id);
    if (result == S_OK)
      Names[id] = name;
    return result;
  }
  HRESULT Invoke(DISPID member, LCID locale, WORD flags, TDispatchArguments& params, OleVariant* result,
                 TExceptionInfo* exceptionInfo, unsigned* badArgument) override {
    const std::string& name = Names[member];
    Log.push_back(flags == DISPATCH_PROPERTYPUT   ? name + "=" + params.ArgumentsLastFirst[0].ToText()
                  : flags == DISPATCH_METHOD ? name + "()"
                                             : name);
    if (name == "Version" && Version) {
      *result = OleVariant(*Version);
      return S_OK;
    }
    return Inner->Invoke(member, locale, flags, params, result, exceptionInfo, badArgument);
  }

  std::optional<std::string> Version;
  std::vector<std::string> Log;

private:
  DispatchRef Inner;
  std::map<DISPID, std::string> Names;
};

class ExportTest : public ::testing::Test {
protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("torotare-export-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    Registration.emplace(std::string(SpreadsheetProgId), [this](DispatchRef& object) {
      Spy = std::make_shared<TApplicationSpy>(CreateSpreadsheetApplication(","));
      Spy->Version = Version;
      object = Spy;
      return S_OK;
    });
  }
  void TearDown() override {
    Registration.reset();
    fs::remove_all(Folder);
  }

  bool Export(const TTareGridCells& grid, const std::string& file, const std::string& sheet = "Tare table") {
    return ExportGridToExcel(grid, sheet, file, [this](const std::string& m) { Messages.push_back(m); });
  }
  std::string Path(const std::string& name) const { return (Folder / name).string(); }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static std::string FormatOf(const std::string& path) {
    const std::string head = Contents(path).substr(0, 4);
    return head == "PK\x03\x04" ? "xlsx" : head == "\xD0\xCF\x11\xE0" ? "xls" : "none";
  }
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
      names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path Folder;
  std::optional<std::string> Version;
  std::shared_ptr<TApplicationSpy> Spy;
  std::vector<std::string> Messages;
  std::optional<xls::testing::TScopedRegistration> Registration;
};

TEST(CellName, OneLetterThenTheRow) {
  EXPECT_EQ(CellName(1, 1), "A1");
  EXPECT_EQ(CellName(21, 3), "C21");
  EXPECT_EQ(CellName(42, 3), "C42");
}

TEST_F(ExportTest, DefaultTableGoesThroughTheServerInOrder) {
  ASSERT_TRUE(Export(TareGrid(), Path("tare.xlsx")));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(FormatOf(Path("tare.xlsx")), "xlsx");
  const std::vector<std::string> expected = {"Visible=False", "Workbooks", "Workbooks", "Version",
                                             "DisplayAlerts=False", "Workbooks", "DisplayAlerts=False", "Quit()"};
  EXPECT_EQ(Spy->Log, expected);
  EXPECT_EQ(Spy.use_count(), 1) << "the export keeps no reference to the application";
}

TEST_F(ExportTest, FormatFollowsVersionAndExactExtension) {
  const struct {
    const char* Version;
    const char* Name;
    const char* Format;
  } cases[] = {
      {"16.0", "a.xlsx", "xlsx"}, {"16.0", "b.XLSX", "xls"}, {"16.0", "c.xls", "xls"},
      {"16.0", "d", "xls"},       {"12.0", "e.xlsx", "xlsx"}, {"11.9", "f.xlsx", "xls"},
      {"16.0", "g.xlsx.bak", "xls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Version = c.Version;
    EXPECT_TRUE(Export(TareGrid(), Path(c.Name)));
    EXPECT_EQ(FormatOf(Path(c.Name)), c.Format);
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_F(ExportTest, FailureShowsOneMessageQuitsAndKeepsTheOldFile) {
  const std::string existing = Path("kept.xls");
  std::ofstream(existing) << "the user's old file";
  const TTareGridCells defaultGrid = TareGrid();
  const TTareGridCells tallGrid = TareGrid(350'010); // 70,000 rows: too many for .xls
  const struct {
    const char* What;
    const TTareGridCells& Grid;
    std::string File;
    std::string Sheet;
    std::optional<std::string> Version;
    std::string Message;
  } cases[] = {
      {"missing folder", defaultGrid, Path("no/such/folder/t.xlsx"), "Tare table", {}, "does not exist"},
      {"refused sheet name", defaultGrid, existing, "Tare/table", {}, "cannot contain any of"},
      {"too many rows for .xls", tallGrid, existing, "Tare table", {}, "holds at most 65536 rows"},
      {"version not a number", defaultGrid, existing, "Tare table", "sixteen", "Error save excel file\nUnknown error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Messages.clear();
    Version = c.Version;
    EXPECT_FALSE(Export(c.Grid, c.File, c.Sheet));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(c.Message), std::string::npos) << Messages[0];
    ASSERT_GE(Spy->Log.size(), 2u);
    EXPECT_EQ(Spy->Log[Spy->Log.size() - 2], "DisplayAlerts=False");
    EXPECT_EQ(Spy->Log.back(), "Quit()");
    EXPECT_EQ(Contents(existing), "the user's old file");
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"kept.xls"});
  }
}

TEST_F(ExportTest, ServerThatCannotStartIsNotHandledHere) {
  xls::testing::TScopedRegistration missing(std::string(SpreadsheetProgId),
                                       [](DispatchRef&) { return REGDB_E_CLASSNOTREG; });
  try {
    Export(TareGrid(), Path("t.xlsx"));
    FAIL() << "no error";
  } catch (const EOleSysError& e) {
    const std::string message = e.GetMessage();
    const std::string ending = ", ProgID: \"Excel.Application\"";
    EXPECT_EQ(message.substr(message.size() - ending.size()), ending);
  }
  EXPECT_TRUE(Messages.empty());
}

// What a cell became is read back from the saved file: NUMBER or LABELSST
// records, or no record for an empty cell.
TEST(SpreadsheetServer, TypedTextsBecomeNumbersInTheUsersLocale) {
  RegisterSpreadsheetServer(",");
  const OleVariant app = CreateAutomationObject("Excel.Application");
  CallMethod(GetProperty(app, "Workbooks"), "Add", -4167);
  const OleVariant book = GetProperty(GetProperty(app, "Workbooks"), "Item", 1);
  const OleVariant sheet = GetProperty(GetProperty(book, "WorkSheets"), "Item", 1);
  const struct {
    const char* Text;
    VARTYPE Type;
  } cases[] = {{"0,379", VT_R8}, {"197", VT_R8}, {"1.5", VT_BSTR}, {"Литры", VT_BSTR}, {"", VT_EMPTY}, {"1e400", VT_BSTR}};
  OleVariant values = OleVariant::CreateArray({1, 6}, {1, 1});
  for (int i = 0; i < 6; ++i)
    values.PutElement(i + 1, 1, cases[i].Text);
  SetProperty(GetProperty(sheet, "Range", OleVariant("A1"), OleVariant("A6")), "Value", values);
  const fs::path file = fs::temp_directory_path() / ("torotare-server-" + std::to_string(::getpid()) + ".xls");
  CallMethod(book, "SaveAs", OleVariant(file.string()), 56);
  std::map<int, VARTYPE> written;
  for (const auto& record : workbook::testing::Records(workbook::testing::ReadWorkbookStream(file.string())))
    if (record.Id == 0x0203 || record.Id == 0x00FD)
      written[workbook::testing::U16At(record.Data, 0)] = record.Id == 0x0203 ? VT_R8 : VT_BSTR;
  fs::remove(file);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(cases[i].Text);
    EXPECT_EQ(written.contains(i) ? written[i] : VT_EMPTY, cases[i].Type);
  }
  EXPECT_EQ(GetProperty(app, "Version").GetText(), "16.0");

  // Misfits come back as the server's own description.
  EXPECT_THROW(SetProperty(GetProperty(sheet, "Range", OleVariant("A1"), OleVariant("B2")), "Value", values),
               EOleException);
  EXPECT_THROW(GetProperty(sheet, "Range", OleVariant("A0"), OleVariant("B2")), EOleException);
  // A single cell, but the sheet would have to hold everything up to it.
  EXPECT_THROW(SetProperty(GetProperty(sheet, "Range", OleVariant("XFD1048576"), OleVariant("XFD1048576")), "Value",
                           OleVariant(1.0)),
               EOleException);
  // A text filled into a whole column would be copied a million times.
  EXPECT_THROW(SetProperty(GetProperty(sheet, "Range", OleVariant("A1"), OleVariant("A1000000")), "Value",
                           OleVariant(std::string(100, 'x'))),
               EOleException);
  EXPECT_THROW(SetProperty(sheet, "Name", OleVariant(std::string(32, 'x'))), EOleException);
  EXPECT_THROW(CallMethod(GetProperty(GetProperty(app, "Workbooks"), "Item", 1), "SaveAs", OleVariant("/tmp/x"), 52),
               EOleException);
  CallMethod(app, "Quit");
}

// The server answers the members the export calls, and those only.
TEST(SpreadsheetServer, AnswersExactlyTheMembersTheExportCalls) {
  RegisterSpreadsheetServer(",");
  const OleVariant app = CreateAutomationObject("Excel.Application");
  CallMethod(GetProperty(app, "Workbooks"), "Add", -4167);
  const OleVariant book = GetProperty(GetProperty(app, "Workbooks"), "Item", 1);
  const OleVariant sheet = GetProperty(GetProperty(book, "WorkSheets"), "Item", 1);
  const OleVariant range = GetProperty(sheet, "Range", OleVariant("A1"), OleVariant("A1"));
  const struct {
    const char* What;
    std::function<void()> Call;
  } refused[] = {
      {"reading Visible", [&] { GetProperty(app, "Visible"); }},
      {"reading DisplayAlerts", [&] { GetProperty(app, "DisplayAlerts"); }},
      {"reading a sheet's Name", [&] { GetProperty(sheet, "Name"); }},
      {"reading a range's Value", [&] { GetProperty(range, "Value"); }},
      {"a member it does not have", [&] { GetProperty(app, "ActiveWorkbook"); }},
      {"one value for a range", [&] { SetProperty(range, "Value", OleVariant(1.0)); }},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.What);
    EXPECT_THROW(c.Call(), EOleSysError);
  }
  CallMethod(app, "Quit");
}

} // namespace
} // namespace torotare::xls
