#pragma once

// Stands an automation object of the test's own behind an identifier for the
// life of a test, the way a server is registered, and removes it afterwards.

#include "export/automation.h"

#include <string>
#include <utility>

namespace torotare::xls::testing {

class TScopedRegistration {
public:
  TScopedRegistration(std::string progId, AutomationFactory factory) : ProgId(std::move(progId)) {
    RegisterAutomationClass(ProgId, std::move(factory));
  }
  ~TScopedRegistration() { UnregisterAutomationClass(ProgId); }
  TScopedRegistration(const TScopedRegistration&) = delete;
  TScopedRegistration& operator=(const TScopedRegistration&) = delete;

private:
  std::string ProgId;
};

} // namespace torotare::xls::testing
