#pragma once

// A base for automation objects written in this program: members are declared
// by name with a handler each, and Invoke turns the argument block back into
// arguments in call order, so that a member reads like an ordinary function.

#include "export/dispatch.h"
#include "export/ole_variant.h"

#include <functional>
#include <string>
#include <vector>

namespace torotare::xls {

class TAutomationObject : public IDispatch {
public:
  HRESULT GetIDsOfNames(const std::string& name, LCID locale, DISPID& id) override;
  HRESULT Invoke(DISPID member, LCID locale, WORD flags, TDispatchArguments& params, OleVariant* result,
                 TExceptionInfo* exceptionInfo, unsigned* badArgument) override;

protected:
  explicit TAutomationObject(std::string source) : Source(std::move(source)) {}

  // Arguments in call order: args[0] is the first argument of the call.
  using TArgs = std::vector<OleVariant>;
  using TGetter = std::function<OleVariant(const TArgs& args)>;
  // A put's value is the call's own argument, which the automation layer
  // releases when the call returns (its caller's value was copied or moved
  // into it): a setter may keep it by moving it out rather than copy it.
  using TSetter = std::function<void(const TArgs& args, OleVariant& value)>;
  using TMethod = std::function<void(const TArgs& args)>;

  // Names match without regard to ASCII case, as automation names do. A
  // handler that throws torotare::Exception answers DISP_E_EXCEPTION with the
  // message as the description; EOleSysError answers its own code.
  void Property(std::string name, TGetter get, TSetter set = nullptr);
  void Method(std::string name, TMethod call);

  // Raises the failure a handler reports when it gets the wrong arguments.
  static void ExpectArgs(const TArgs& args, std::size_t count);

private:
  struct TMember {
    std::string Name;
    TGetter Get;
    TSetter Set;
    TMethod Call;
  };
  std::vector<TMember> Members;
  std::string Source;
};

} // namespace torotare::xls
