#pragma once

// An automation object that answers every call from a script and records what
// reached it, for tests of the callers of the automation layer.

#include "export/dispatch.h"
#include "export/ole_variant.h"

#include <ostream>
#include <string>
#include <vector>

namespace torotare::xls {

// Lets a failed comparison show the values instead of their bytes.
inline void PrintTo(const OleVariant& value, std::ostream* out) {
  *out << "vt " << value.GetType();
  switch (value.GetType()) {
  case VT_EMPTY: break;
  case VT_DISPATCH: *out << " object " << value.GetDispatch().get(); break;
  case VT_ARRAY | VT_VARIANT:
    *out << " array " << value.GetArray().GetRowBounds().Count() << "x"
         << value.GetArray().GetColumnBounds().Count();
    break;
  default: *out << " \"" << value.ToText() << "\""; break;
  }
}

} // namespace torotare::xls

namespace torotare::xls::testing {

struct TInvokeRecord {
  DISPID Member = DISPID_UNKNOWN;
  LCID Locale = 0;
  WORD Flags = 0;
  unsigned ArgumentCount = 0;
  std::vector<OleVariant> Arguments; // as in ArgumentsLastFirst: the last argument first
  std::vector<DISPID> NamedArguments;
  bool ResultRequested = false;
  long ReferencesDuringCall = 0;
};

class TRecordingDispatch : public IDispatch {
public:
  // Member names in order; a name's identifier is its position plus one.
  explicit TRecordingDispatch(std::vector<std::string> members) : Members(std::move(members)) {}

  HRESULT GetIDsOfNames(const std::string& name, LCID locale, DISPID& id) override {
    LookupLocales.push_back(locale);
    for (std::size_t i = 0; i < Members.size(); ++i) {
      if (Members[i] == name) {
        id = static_cast<DISPID>(i + 1);
        return S_OK;
      }
    }
    return DISP_E_UNKNOWNNAME;
  }

  HRESULT Invoke(DISPID member, LCID locale, WORD flags, TDispatchArguments& params, OleVariant* result,
                 TExceptionInfo* exceptionInfo, unsigned*) override {
    TInvokeRecord record;
    record.Member = member;
    record.Locale = locale;
    record.Flags = flags;
    record.ArgumentCount = params.ArgumentCount;
    record.Arguments.assign(params.ArgumentsLastFirst, params.ArgumentsLastFirst + params.ArgumentCount);
    record.NamedArguments.assign(params.NamedArgumentIds,
                                 params.NamedArgumentIds + params.NamedArgumentCount);
    record.ResultRequested = result != nullptr;
    record.ReferencesDuringCall = weak_from_this().use_count();
    Calls.push_back(std::move(record));

    if (Answer == DISP_E_EXCEPTION && exceptionInfo) *exceptionInfo = Failure;
    if (Answer == S_OK && result) *result = Result;
    return Answer;
  }

  const std::string& NameOf(const TInvokeRecord& record) const {
    return Members.at(static_cast<std::size_t>(record.Member - 1));
  }

  std::vector<std::string> Members;
  HRESULT Answer = S_OK;
  TExceptionInfo Failure; // handed out when Answer is DISP_E_EXCEPTION
  OleVariant Result; // the value of every property get

  std::vector<LCID> LookupLocales;
  std::vector<TInvokeRecord> Calls;
};

} // namespace torotare::xls::testing
