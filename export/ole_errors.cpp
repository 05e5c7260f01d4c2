#include "export/ole_errors.h"

#include <cstdio>
#include <utility>

namespace torotare::xls {
namespace {

// A server's sentence ends in a full stop and often a line break; the
// message box adds its own full stop, so both go.
std::string TrimDescription(std::string text) {
  while (!text.empty() &&
         (text.back() == '.' || static_cast<unsigned char>(text.back()) <= 0x20)) {
    text.pop_back();
  }
  return text;
}

} // namespace

std::string SystemErrorText(HRESULT code) {
  switch (code) {
  case E_NOTIMPL: return "Not implemented";
  case E_NOINTERFACE: return "No such interface supported";
  case E_POINTER: return "Invalid pointer";
  case E_FAIL: return "Unspecified error";
  case E_UNEXPECTED: return "Catastrophic failure";
  case E_OUTOFMEMORY: return "Not enough storage is available to complete this operation";
  case E_INVALIDARG: return "The parameter is incorrect";
  case DISP_E_MEMBERNOTFOUND: return "Member not found";
  case DISP_E_PARAMNOTFOUND: return "Parameter not found";
  case DISP_E_TYPEMISMATCH: return "Type mismatch";
  case DISP_E_UNKNOWNNAME: return "Unknown name";
  case DISP_E_NONAMEDARGS: return "No named arguments";
  case DISP_E_BADVARTYPE: return "Bad variable type";
  case DISP_E_EXCEPTION: return "Exception occurred";
  case DISP_E_OVERFLOW: return "Out of present range";
  case DISP_E_BADINDEX: return "Invalid index";
  case DISP_E_BADPARAMCOUNT: return "Invalid number of parameters";
  case DISP_E_PARAMNOTOPTIONAL: return "Parameter not optional";
  case REGDB_E_CLASSNOTREG: return "Class not registered";
  case CO_E_CLASSSTRING: return "Invalid class string";
  case CO_E_SERVER_EXEC_FAILURE: return "Server execution failed";
  case RPC_E_DISCONNECTED: return "The object invoked has disconnected from its clients";
  default: return "";
  }
}

std::string ErrorCodeText(HRESULT code) {
  std::string text = SystemErrorText(code);
  if (!text.empty()) return text;
  char fallback[32];
  std::snprintf(fallback, sizeof fallback, "OLE error %.8x", static_cast<std::uint32_t>(code));
  return fallback;
}

EOleSysError::EOleSysError(std::string message, HRESULT errorCode)
    : EOleError(message.empty() ? ErrorCodeText(errorCode) : std::move(message)),
      ErrorCode(errorCode) {}

EOleException::EOleException(const std::string& description, HRESULT errorCode,
                             std::string source, std::string helpFile,
                             std::uint32_t helpContext)
    : EOleSysError(TrimDescription(description), errorCode), Source(std::move(source)),
      HelpFile(std::move(helpFile)), HelpContext(helpContext) {}

} // namespace torotare::xls
