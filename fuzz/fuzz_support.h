#pragma once

// What the fuzz targets share: a failed property is reported and aborts, so
// that libFuzzer keeps the input that shows it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace torotare::fuzz {

[[noreturn]] inline void Fail(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "property violated: %.*s", static_cast<int>(what.size()), what.data());
  if (!detail.empty())
    std::fprintf(stderr, " [%.*s]", static_cast<int>(detail.size()), detail.data());
  std::fputc('\n', stderr);
  std::abort();
}

inline void Require(bool condition, std::string_view what, std::string_view detail = {}) {
  if (!condition)
    Fail(what, detail);
}

} // namespace torotare::fuzz
