#include "export/automation.h"

#include <cassert>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

namespace torotare::xls {
namespace {

// Identifiers are looked up the way the system's class registry does: without
// regard to case.
std::string RegistryKey(const std::string& progId) {
  std::string key = progId;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

std::map<std::string, AutomationFactory>& Registry() {
  static std::map<std::string, AutomationFactory> registry;
  return registry;
}

// The values of one call: slot 0 receives a property's value, slots 1..N hold
// the N arguments last-first, which is the order Invoke expects in ArgumentsLastFirst.
class TArgumentBlock {
public:
  explicit TArgumentBlock(unsigned argumentCount) : Slots(argumentCount + 1) {}

  unsigned ArgumentCount() const { return static_cast<unsigned>(Slots.size() - 1); }

  OleVariant& Slot(unsigned index) {
    assert(index <= ArgumentCount() && "argument slot out of range");
    return Slots[index];
  }

  // Argument `number` counts from 1 in the order of the automation call.
  void PutArgument(unsigned number, OleVariant value) {
    Slot(ArgumentCount() + 1 - number) = std::move(value);
  }

  OleVariant* Arguments() { return ArgumentCount() == 0 ? nullptr : &Slot(1); }

private:
  std::vector<OleVariant> Slots;
};

DispatchRef TakeReference(const OleVariant& object) {
  DispatchRef target = object.GetDispatch();
  if (!target) throw EOleSysError(E_POINTER);
  return target;
}

// One late-bound call. The local reference, the argument block and the
// exception record release everything they hold when this returns or throws.
template <class... Arguments>
OleVariant Call(const OleVariant& object, const std::string& name, WORD kind,
                Arguments... arguments) {
  const DispatchRef target = TakeReference(object);

  DISPID member = DISPID_UNKNOWN;
  const HRESULT found = target->GetIDsOfNames(name, LOCALE_SYSTEM_DEFAULT, member);
  if (Failed(found)) throw EOleSysError(found);

  TArgumentBlock block(sizeof...(arguments));
  unsigned number = 0;
  (block.PutArgument(++number, std::move(arguments)), ...);

  DISPID namedArgument = DISPID_PROPERTYPUT;
  TDispatchArguments params;
  params.ArgumentsLastFirst = block.Arguments();
  params.ArgumentCount = block.ArgumentCount();
  if (kind == DISPATCH_PROPERTYPUT) {
    params.NamedArgumentIds = &namedArgument;
    params.NamedArgumentCount = 1;
  }

  TExceptionInfo info{};
  unsigned badArgument = 0;
  OleVariant* result = kind == DISPATCH_PROPERTYGET ? &block.Slot(0) : nullptr;
  const HRESULT answer = target->Invoke(member, LOCALE_SYSTEM_DEFAULT, kind, params, result,
                                        &info, &badArgument);

  if (answer == DISP_E_EXCEPTION && info.DeferredFillIn) info.DeferredFillIn(&info);
  if (answer == DISP_E_EXCEPTION) {
    throw EOleException(info.Description, info.ResultCode, std::move(info.Source),
                        std::move(info.HelpFile), info.HelpContext);
  }
  if (answer != S_OK) throw EOleSysError(answer);

  return std::move(block.Slot(0));
}

} // namespace

void RegisterAutomationClass(const std::string& progId, AutomationFactory factory) {
  Registry()[RegistryKey(progId)] = std::move(factory);
}

void UnregisterAutomationClass(const std::string& progId) {
  Registry().erase(RegistryKey(progId));
}

OleVariant CreateAutomationObject(const std::string& progId) {
  DispatchRef object;
  HRESULT result = CO_E_CLASSSTRING;
  const auto registered = Registry().find(RegistryKey(progId));
  if (registered != Registry().end()) result = registered->second(object);
  if (Failed(result)) {
    throw EOleSysError(ErrorCodeText(result) + ", ProgID: \"" + progId + "\"", result);
  }
  assert(object && "a factory that succeeds must make an object");
  return OleVariant(std::move(object));
}

OleVariant GetProperty(const OleVariant& object, const std::string& name) {
  return Call(object, name, DISPATCH_PROPERTYGET);
}

OleVariant GetProperty(const OleVariant& object, const std::string& name, int index) {
  return Call(object, name, DISPATCH_PROPERTYGET, OleVariant(index));
}

OleVariant GetProperty(const OleVariant& object, const std::string& name, OleVariant first,
                       OleVariant second) {
  return Call(object, name, DISPATCH_PROPERTYGET, std::move(first), std::move(second));
}

void SetProperty(const OleVariant& object, const std::string& name, bool flag) {
  Call(object, name, DISPATCH_PROPERTYPUT, OleVariant(flag));
}

void SetProperty(const OleVariant& object, const std::string& name, OleVariant value) {
  Call(object, name, DISPATCH_PROPERTYPUT, std::move(value));
}

void CallMethod(const OleVariant& object, const std::string& name) {
  Call(object, name, DISPATCH_METHOD);
}

void CallMethod(const OleVariant& object, const std::string& name, int number) {
  Call(object, name, DISPATCH_METHOD, OleVariant(number));
}

void CallMethod(const OleVariant& object, const std::string& name, OleVariant value,
                int number) {
  Call(object, name, DISPATCH_METHOD, std::move(value), OleVariant(number));
}

} // namespace torotare::xls
