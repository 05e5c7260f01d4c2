#include "export/automation_object.h"

#include "export/ole_errors.h"

#include <algorithm>
#include <cctype>

namespace torotare::xls {

namespace {

bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

} // namespace

void TAutomationObject::Property(std::string name, TGetter get, TSetter set) {
  Members.push_back({std::move(name), std::move(get), std::move(set), nullptr});
}

void TAutomationObject::Method(std::string name, TMethod call) {
  Members.push_back({std::move(name), nullptr, nullptr, std::move(call)});
}

void TAutomationObject::ExpectArgs(const TArgs& args, std::size_t count) {
  if (args.size() != count)
    throw EOleSysError(DISP_E_BADPARAMCOUNT);
}

HRESULT TAutomationObject::GetIDsOfNames(const std::string& name, LCID, DISPID& id) {
  for (std::size_t i = 0; i < Members.size(); ++i) {
    if (SameName(Members[i].Name, name)) {
      id = static_cast<DISPID>(i + 1);
      return S_OK;
    }
  }
  id = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT TAutomationObject::Invoke(DISPID member, LCID, WORD flags, TDispatchArguments& params, OleVariant* result,
                                  TExceptionInfo* exceptionInfo, unsigned*) {
  if (member < 1 || static_cast<std::size_t>(member) > Members.size())
    return DISP_E_MEMBERNOTFOUND;
  const TMember& m = Members[static_cast<std::size_t>(member) - 1];

  const bool put = flags & DISPATCH_PROPERTYPUT;
  if (put && (params.NamedArgumentCount != 1 || params.NamedArgumentIds == nullptr ||
              params.NamedArgumentIds[0] != DISPID_PROPERTYPUT || params.ArgumentCount < 1))
    return DISP_E_PARAMNOTFOUND;
  if (!put && params.NamedArgumentCount != 0)
    return DISP_E_NONAMEDARGS;

  // ArgumentsLastFirst runs last argument first; a put's value is the named ArgumentsLastFirst[0].
  const unsigned positional = put ? params.ArgumentCount - 1 : params.ArgumentCount;
  TArgs args;
  args.reserve(positional);
  for (unsigned k = 0; k < positional; ++k)
    args.push_back(params.ArgumentsLastFirst[params.ArgumentCount - 1 - k]);

  try {
    if (put && m.Set) {
      m.Set(args, params.ArgumentsLastFirst[0]);
    } else if ((flags & DISPATCH_PROPERTYGET) && m.Get) {
      OleVariant value = m.Get(args);
      if (result)
        *result = std::move(value);
    } else if ((flags & DISPATCH_METHOD) && m.Call) {
      m.Call(args);
    } else {
      return DISP_E_MEMBERNOTFOUND;
    }
    return S_OK;
  } catch (const EOleSysError& e) {
    return e.ErrorCode;
  } catch (const Exception& e) {
    if (exceptionInfo) {
      exceptionInfo->Source = Source;
      exceptionInfo->Description = e.GetMessage();
      exceptionInfo->ResultCode = DISP_E_EXCEPTION;
    }
    return DISP_E_EXCEPTION;
  }
}

} // namespace torotare::xls
