#include "export/automation.h"

#include "tests/export/automation_recorder.h"
#include "tests/export/automation_registration.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace torotare::xls {
namespace {

using testing::TInvokeRecord;
using testing::TRecordingDispatch;

// A server with the members the export uses, reached through an object value
// as the export holds it.
struct Server {
  std::shared_ptr<TRecordingDispatch> Object = std::make_shared<TRecordingDispatch>(
      std::vector<std::string>{"Visible", "Workbooks", "Item", "Range", "Name", "Value",
                               "Add", "SaveAs", "Quit"});
  OleVariant Value{DispatchRef(Object)};

  const TInvokeRecord& OnlyCall() const {
    EXPECT_EQ(Object->Calls.size(), 1u);
    return Object->Calls.at(0);
  }
};

struct ShapeCase {
  const char* Shape;
  std::function<void(const OleVariant&)> Run;
  std::string Member;
  WORD Flags;
  std::vector<OleVariant> Arguments; // as in ArgumentsLastFirst: the last argument first
  bool Put;
  bool ResultRequested;
};

std::vector<ShapeCase> ShapeCases() {
  const OleVariant text("C:\\tare.xlsx");
  return {
      {"get", [](const OleVariant& o) { GetProperty(o, "Workbooks"); }, "Workbooks",
       DISPATCH_PROPERTYGET, {}, false, true},
      {"get index", [](const OleVariant& o) { GetProperty(o, "Item", 1); }, "Item",
       DISPATCH_PROPERTYGET, {OleVariant(1)}, false, true},
      {"get first second",
       [](const OleVariant& o) { GetProperty(o, "Range", OleVariant("A1"), OleVariant("C42")); },
       "Range", DISPATCH_PROPERTYGET, {OleVariant("C42"), OleVariant("A1")}, false, true},
      {"set true", [](const OleVariant& o) { SetProperty(o, "Visible", true); }, "Visible",
       DISPATCH_PROPERTYPUT, {OleVariant(true)}, true, false},
      {"set false", [](const OleVariant& o) { SetProperty(o, "Visible", false); }, "Visible",
       DISPATCH_PROPERTYPUT, {OleVariant(false)}, true, false},
      {"set value", [](const OleVariant& o) { SetProperty(o, "Name", OleVariant("Tare table")); },
       "Name", DISPATCH_PROPERTYPUT, {OleVariant("Tare table")}, true, false},
      {"method", [](const OleVariant& o) { CallMethod(o, "Quit"); }, "Quit", DISPATCH_METHOD,
       {}, false, false},
      {"method number", [](const OleVariant& o) { CallMethod(o, "Add", -4167); }, "Add",
       DISPATCH_METHOD, {OleVariant(-4167)}, false, false},
      {"method value number", [text](const OleVariant& o) { CallMethod(o, "SaveAs", text, 51); },
       "SaveAs", DISPATCH_METHOD, {OleVariant(51), text}, false, false},
  };
}

// What reaches the server for each shape: Invoke kind, arguments last-first,
// the named argument of a put, the result slot of a get, the locale.
TEST(AutomationCalls, EachShapeReachesTheServerAsAnInvokeBlock) {
  for (const ShapeCase& shape : ShapeCases()) {
    SCOPED_TRACE(shape.Shape);
    Server server;
    shape.Run(server.Value);

    const TInvokeRecord& call = server.OnlyCall();
    EXPECT_EQ(server.Object->NameOf(call), shape.Member);
    EXPECT_EQ(call.Flags, shape.Flags);
    EXPECT_EQ(call.ArgumentCount, shape.Arguments.size());
    EXPECT_EQ(call.Arguments, shape.Arguments);
    EXPECT_EQ(call.NamedArguments,
              shape.Put ? std::vector<DISPID>{DISPID_PROPERTYPUT} : std::vector<DISPID>{});
    EXPECT_EQ(call.ResultRequested, shape.ResultRequested);
    EXPECT_EQ(call.Locale, LOCALE_SYSTEM_DEFAULT);
    EXPECT_EQ(server.Object->LookupLocales, std::vector<LCID>{0x0800});
  }
}

TEST(AutomationCalls, TrueTravelsAsAllBitsSet) {
  Server server;
  SetProperty(server.Value, "Visible", true);
  const OleVariant& flag = server.OnlyCall().Arguments.at(0);
  EXPECT_EQ(flag.GetType(), VT_BOOL);
  EXPECT_EQ(flag.GetVariantBool(), -1);
}

TEST(AutomationCalls, PropertyGetReturnsTheServersValueWithItsOwnReference) {
  Server server;
  auto child = std::make_shared<TRecordingDispatch>(std::vector<std::string>{});
  server.Object->Result = OleVariant(DispatchRef(child));
  const long held = child.use_count(); // ours and the server's

  {
    const OleVariant workbooks = GetProperty(server.Value, "Workbooks");
    EXPECT_EQ(workbooks.GetDispatch(), child);
    EXPECT_EQ(child.use_count(), held + 1);
  }
  EXPECT_EQ(child.use_count(), held);
}

TEST(AutomationCalls, UnknownMemberFailsAtTheLookupAndInvokesNothing) {
  Server server;
  try {
    GetProperty(server.Value, "Worksheets", 1);
    FAIL() << "no exception";
  } catch (const EOleException&) {
    FAIL() << "a lookup failure is not a server exception";
  } catch (const EOleSysError& error) {
    EXPECT_EQ(error.ErrorCode, DISP_E_UNKNOWNNAME);
    EXPECT_EQ(error.GetMessage(), "Unknown name");
  }
  EXPECT_TRUE(server.Object->Calls.empty());
}

TEST(AutomationCalls, FailureAnswersRaiseTheirSystemText) {
  struct Case {
    HRESULT Answer;
    const char* Message;
  };
  for (const Case& c : {Case{DISP_E_MEMBERNOTFOUND, "Member not found"},
                        Case{DISP_E_TYPEMISMATCH, "Type mismatch"},
                        Case{DISP_E_BADPARAMCOUNT, "Invalid number of parameters"},
                        Case{E_FAIL, "Unspecified error"},
                        Case{MakeHResult(0x8004D00A), "OLE error 8004d00a"},
                        // Only S_OK counts as success.
                        Case{S_FALSE, "OLE error 00000001"}}) {
    SCOPED_TRACE(c.Message);
    Server server;
    server.Object->Answer = c.Answer;
    try {
      CallMethod(server.Value, "Quit");
      FAIL() << "no exception";
    } catch (const EOleException&) {
      FAIL() << "only DISP_E_EXCEPTION carries a server description";
    } catch (const EOleSysError& error) {
      EXPECT_EQ(error.ErrorCode, c.Answer);
      EXPECT_EQ(error.GetMessage(), c.Message);
    }
  }
}

TEST(AutomationCalls, ServerDescriptionLosesTrailingFullStopsAndBlanks) {
  struct Case {
    const char* Description;
    const char* Message;
  };
  for (const Case& c : {
           Case{"Cannot access 'tare.xlsx'.", "Cannot access 'tare.xlsx'"},
           Case{"Microsoft Excel cannot access the file.\r\n", "Microsoft Excel cannot access the file"},
           Case{"Wait... \t. \n", "Wait"},
           Case{"v. 2.0 rejected", "v. 2.0 rejected"},
           Case{"Имя листа неверно. ", "Имя листа неверно"},
           // Nothing left: the error code's own text stands in.
           Case{" .\r\n", "Unspecified error"},
       }) {
    SCOPED_TRACE(c.Description);
    Server server;
    server.Object->Answer = DISP_E_EXCEPTION;
    server.Object->Failure.Description = c.Description;
    server.Object->Failure.Source = "Microsoft Excel";
    server.Object->Failure.HelpFile = "xlmain11.chm";
    server.Object->Failure.HelpContext = 1234;
    server.Object->Failure.ResultCode = E_FAIL;
    try {
      SetProperty(server.Value, "Name", OleVariant("Tare table"));
      FAIL() << "no exception";
    } catch (const EOleException& error) {
      EXPECT_EQ(error.GetMessage(), c.Message);
      EXPECT_EQ(error.ErrorCode, E_FAIL);
      EXPECT_EQ(error.Source, "Microsoft Excel");
      EXPECT_EQ(error.HelpFile, "xlmain11.chm");
      EXPECT_EQ(error.HelpContext, 1234u);
    }
  }
}

HRESULT FillInLater(TExceptionInfo* info) {
  info->Description = "The file is read-only.";
  info->ResultCode = MakeHResult(0x800A03EC);
  return S_OK;
}

TEST(AutomationCalls, DeferredFillInRunsBeforeTheErrorIsBuilt) {
  Server server;
  server.Object->Answer = DISP_E_EXCEPTION;
  server.Object->Failure.DeferredFillIn = &FillInLater;
  try {
    CallMethod(server.Value, "SaveAs", OleVariant("tare.xlsx"), 51);
    FAIL() << "no exception";
  } catch (const EOleException& error) {
    EXPECT_EQ(error.GetMessage(), "The file is read-only");
    EXPECT_EQ(error.ErrorCode, MakeHResult(0x800A03EC));
  }
}

TEST(AutomationCalls, CallOnAValueWithoutAnObjectIsATypeMismatch) {
  try {
    GetProperty(OleVariant("Excel.Application"), "Version");
    FAIL() << "no exception";
  } catch (const EOleSysError& error) {
    EXPECT_EQ(error.ErrorCode, DISP_E_TYPEMISMATCH);
  }
}

// Every shape on every path: the call holds one reference of its own while
// the server runs, and the target and any object passed as an argument or
// handed back as a result are at their starting counts afterwards.
TEST(AutomationCalls, EveryReferenceTakenIsReleasedOnEveryPath) {
  auto argument = std::make_shared<TRecordingDispatch>(std::vector<std::string>{});
  const OleVariant argumentValue{DispatchRef(argument)};

  std::vector<std::pair<std::string, std::function<void(const OleVariant&)>>> runs;
  for (const ShapeCase& shape : ShapeCases()) runs.emplace_back(shape.Shape, shape.Run);
  runs.emplace_back("set object", [&](const OleVariant& o) {
    SetProperty(o, "Value", argumentValue);
  });
  runs.emplace_back("get objects", [&](const OleVariant& o) {
    GetProperty(o, "Range", argumentValue, argumentValue);
  });
  runs.emplace_back("method object number", [&](const OleVariant& o) {
    CallMethod(o, "SaveAs", argumentValue, 51);
  });

  enum class Path { Success, UnknownName, FailureAnswer, ServerException };
  for (Path path : {Path::Success, Path::UnknownName, Path::FailureAnswer,
                    Path::ServerException}) {
    for (const auto& [name, run] : runs) {
      SCOPED_TRACE(name + " on path " + std::to_string(static_cast<int>(path)));
      Server server;
      server.Object->Result = argumentValue;
      if (path == Path::UnknownName) server.Object->Members.clear();
      if (path == Path::FailureAnswer) server.Object->Answer = DISP_E_MEMBERNOTFOUND;
      if (path == Path::ServerException) {
        server.Object->Answer = DISP_E_EXCEPTION;
        server.Object->Failure.Description = "Refused.";
      }
      const long serverStart = server.Object.use_count();
      const long argumentStart = argument.use_count();

      bool failed = false;
      try {
        run(server.Value);
      } catch (const EOleSysError&) {
        failed = true;
      }

      EXPECT_EQ(failed, path != Path::Success);
      EXPECT_EQ(server.Object->Calls.size(), path == Path::UnknownName ? 0u : 1u);
      for (const TInvokeRecord& call : server.Object->Calls) {
        EXPECT_EQ(call.ReferencesDuringCall, serverStart + 1);
      }
      server.Object->Calls.clear(); // the records keep copies of the arguments
      EXPECT_EQ(server.Object.use_count(), serverStart);
      EXPECT_EQ(argument.use_count(), argumentStart);
    }
  }
}

TEST(AutomationObjects, UnknownIdentifierNamesItInTheMessage) {
  try {
    CreateAutomationObject("Excel.Applicaton");
    FAIL() << "no exception";
  } catch (const EOleSysError& error) {
    EXPECT_EQ(error.ErrorCode, CO_E_CLASSSTRING);
    EXPECT_EQ(error.GetMessage(), "Invalid class string, ProgID: \"Excel.Applicaton\"");
  }
}

TEST(AutomationObjects, FactoryFailureCarriesItsCodeAndTheIdentifier) {
  struct Case {
    HRESULT Code;
    const char* Message;
  };
  for (const Case& c :
       {Case{REGDB_E_CLASSNOTREG, "Class not registered, ProgID: \"Excel.Application\""},
        Case{CO_E_SERVER_EXEC_FAILURE, "Server execution failed, ProgID: \"Excel.Application\""},
        Case{MakeHResult(0x8007045A), "OLE error 8007045a, ProgID: \"Excel.Application\""}}) {
    SCOPED_TRACE(c.Message);
    testing::TScopedRegistration registration(
        "Excel.Application", [&](DispatchRef&) { return c.Code; });
    try {
      CreateAutomationObject("Excel.Application");
      FAIL() << "no exception";
    } catch (const EOleSysError& error) {
      EXPECT_EQ(error.ErrorCode, c.Code);
      EXPECT_EQ(error.GetMessage(), c.Message);
    }
  }
}

TEST(AutomationObjects, NewObjectIsHeldByOneReference) {
  std::weak_ptr<TRecordingDispatch> made;
  testing::TScopedRegistration registration("Excel.Application", [&](DispatchRef& object) {
    auto server = std::make_shared<TRecordingDispatch>(std::vector<std::string>{"Quit"});
    made = server;
    object = server;
    return S_OK;
  });

  {
    // The system's class registry ignores case, and so does ours.
    OleVariant application = CreateAutomationObject("excel.application");
    ASSERT_EQ(application.GetType(), VT_DISPATCH);
    EXPECT_EQ(made.use_count(), 1);
    CallMethod(application, "Quit");
    EXPECT_EQ(made.use_count(), 1);
  }
  EXPECT_TRUE(made.expired());
}

} // namespace
} // namespace torotare::xls
