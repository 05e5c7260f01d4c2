#pragma once

// The failures of automation calls. A handler for EOleSysError catches every
// failure that the automation layer raises.

#include "export/dispatch.h"
#include "model/errors.h"

#include <cstdint>
#include <string>

namespace torotare::xls {

// The system's text for an automation result code, without a closing full
// stop, or "" for a code it has no text for.
std::string SystemErrorText(HRESULT code);

// SystemErrorText, or "OLE error %.8x" (lowercase hex) for a code without one.
std::string ErrorCodeText(HRESULT code);

class EOleError : public Exception {
public:
  using Exception::Exception;
};

// A failure result code. An empty message is replaced by the code's system
// text, or by "OLE error %.8x" when the code has none.
class EOleSysError : public EOleError {
public:
  EOleSysError(std::string message, HRESULT errorCode);
  explicit EOleSysError(HRESULT errorCode) : EOleSysError(std::string(), errorCode) {}

  HRESULT ErrorCode;
};

// An error that the automation server described itself (DISP_E_EXCEPTION).
// The message is the server's description without its trailing full stops,
// blanks and line breaks.
class EOleException : public EOleSysError {
public:
  EOleException(const std::string& description, HRESULT errorCode, std::string source,
                std::string helpFile, std::uint32_t helpContext);

  std::string Source;
  std::string HelpFile;
  std::uint32_t HelpContext;
};

} // namespace torotare::xls
