#pragma once

// The by-name automation interface that the export talks to, shaped after COM's
// IDispatch so that an automation server written against it answers the same
// calls, in the same argument order, as a COM server would.

#include <cstdint>
#include <memory>
#include <string>

namespace torotare::xls {

class OleVariant;

// Result codes keep COM's 32-bit values: negative means failure.
using HRESULT = std::int32_t;
using DISPID = std::int32_t;
using LCID = std::uint32_t;
using WORD = std::uint16_t;

constexpr HRESULT MakeHResult(std::uint32_t code) { return static_cast<HRESULT>(code); }
constexpr bool Succeeded(HRESULT result) { return result >= 0; }
constexpr bool Failed(HRESULT result) { return result < 0; }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002);
constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeHResult(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHResult(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = MakeHResult(0x80020006);
constexpr HRESULT DISP_E_NONAMEDARGS = MakeHResult(0x80020007);
constexpr HRESULT DISP_E_BADVARTYPE = MakeHResult(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION = MakeHResult(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = MakeHResult(0x8002000A);
constexpr HRESULT DISP_E_BADINDEX = MakeHResult(0x8002000B);
constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHResult(0x8002000E);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = MakeHResult(0x8002000F);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHResult(0x80040154);
constexpr HRESULT CO_E_CLASSSTRING = MakeHResult(0x800401F3);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = MakeHResult(0x80080005);
constexpr HRESULT RPC_E_DISCONNECTED = MakeHResult(0x80010108);

// Invoke kinds (wFlags).
constexpr WORD DISPATCH_METHOD = 1;
constexpr WORD DISPATCH_PROPERTYGET = 2;
constexpr WORD DISPATCH_PROPERTYPUT = 4;

// The member identifier that names the value argument of a property put.
constexpr DISPID DISPID_PROPERTYPUT = -3;
constexpr DISPID DISPID_UNKNOWN = -1;

constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

// Arguments of one Invoke. ArgumentsLastFirst holds ArgumentCount values LAST argument first:
// ArgumentsLastFirst[0] is the last argument of the call, ArgumentsLastFirst[ArgumentCount - 1] the first.
// A property put names its value argument with DISPID_PROPERTYPUT in
// NamedArgumentIds (NamedArgumentCount = 1); every other call has no named argument.
struct TDispatchArguments {
  OleVariant* ArgumentsLastFirst = nullptr;
  DISPID* NamedArgumentIds = nullptr;
  unsigned ArgumentCount = 0;
  unsigned NamedArgumentCount = 0;
};

// What a server fills in when Invoke answers DISP_E_EXCEPTION. The caller
// zeroes it before every call. A server may leave the texts empty and name
// DeferredFillIn instead; the caller runs it before reading the record.
struct TExceptionInfo {
  WORD Code = 0;
  std::string Source;
  std::string Description;
  std::string HelpFile;
  std::uint32_t HelpContext = 0;
  HRESULT (*DeferredFillIn)(TExceptionInfo*) = nullptr;
  HRESULT ResultCode = S_OK;
};

// An automation object reached by member name at run time.
//
// References are std::shared_ptr<IDispatch>: every holder of a reference (an
// object value, a call in progress) owns one count, so use_count() is the
// number of outstanding references. Servers derive from this class, are made
// with std::make_shared, and may hand out references to themselves through
// shared_from_this().
class IDispatch : public std::enable_shared_from_this<IDispatch> {
public:
  virtual ~IDispatch() = default;

  // Resolves one member name. Answers S_OK with `id` set, or
  // DISP_E_UNKNOWNNAME for a name the object does not have.
  virtual HRESULT GetIDsOfNames(const std::string& name, LCID locale, DISPID& id) = 0;

  // Runs member `member` as a method (DISPATCH_METHOD), property get
  // (DISPATCH_PROPERTYGET) or property put (DISPATCH_PROPERTYPUT).
  // `result` is null when the caller wants no result. On failure the server
  // answers a failure code; DISP_E_EXCEPTION means that `exceptionInfo` (when not
  // null) describes the error, and a bad argument may be reported through
  // `badArgument` as its index in ArgumentsLastFirst.
  virtual HRESULT Invoke(DISPID member, LCID locale, WORD flags, TDispatchArguments& params,
                         OleVariant* result, TExceptionInfo* exceptionInfo, unsigned* badArgument) = 0;

protected:
  IDispatch() = default;
  IDispatch(const IDispatch&) = default;
  IDispatch& operator=(const IDispatch&) = default;
};

using DispatchRef = std::shared_ptr<IDispatch>;

} // namespace torotare::xls
