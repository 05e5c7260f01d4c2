#pragma once

// Late-bound automation calls: create an automation object from its
// programmatic identifier, then reach its properties and methods by name.
//
// Every call takes its own reference to the object and builds its own argument
// block, and releases both before it returns, whether it succeeds or fails.
// Every failure raises EOleSysError or its descendant EOleException
// (export/ole_errors.h). Names are resolved and invoked with the locale
// LOCALE_SYSTEM_DEFAULT.

#include "export/dispatch.h"
#include "export/ole_errors.h"
#include "export/ole_variant.h"

#include <functional>
#include <string>

namespace torotare::xls {

// Makes a new automation object: answers S_OK with `object` set, or a failure
// code (REGDB_E_CLASSNOTREG, CO_E_SERVER_EXEC_FAILURE, ...) that
// CreateAutomationObject reports.
using AutomationFactory = std::function<HRESULT(DispatchRef& object)>;

// Makes `progId` creatable, replacing an earlier registration of the same
// identifier. Identifiers match without regard to ASCII case.
void RegisterAutomationClass(const std::string& progId, AutomationFactory factory);
void UnregisterAutomationClass(const std::string& progId);

// A new object for `progId`, held as an object value that owns the one
// reference. Fails with EOleSysError whose message is the failure's system
// text followed by `, ProgID: "<progId>"`; an identifier that is not
// registered fails with CO_E_CLASSSTRING ("Invalid class string").
OleVariant CreateAutomationObject(const std::string& progId);

// The eight call shapes. `object` must hold an object (else "Type mismatch");
// value arguments are passed on unchanged, and arguments go to the server in
// the order written here (the first parameter is the first argument of the
// automation call).

// Property get (DISPATCH_PROPERTYGET); the result is a new value, an object
// result owning its own reference.
OleVariant GetProperty(const OleVariant& object, const std::string& name);
OleVariant GetProperty(const OleVariant& object, const std::string& name, int index);
OleVariant GetProperty(const OleVariant& object, const std::string& name, OleVariant first,
                       OleVariant second);

// Property put (DISPATCH_PROPERTYPUT); a flag goes as VT_BOOL (true = -1).
void SetProperty(const OleVariant& object, const std::string& name, bool flag);
void SetProperty(const OleVariant& object, const std::string& name, OleVariant value);
// A number or a text literal would otherwise quietly become the flag true.
template <class T>
void SetProperty(const OleVariant& object, const std::string& name, T) = delete;

// Method call (DISPATCH_METHOD); no result is asked for. Numbers go as VT_I4.
void CallMethod(const OleVariant& object, const std::string& name);
void CallMethod(const OleVariant& object, const std::string& name, int number);
void CallMethod(const OleVariant& object, const std::string& name, OleVariant value,
                int number);

} // namespace torotare::xls
