#pragma once

// What the fuzz targets share: a failed property is reported and aborts, so
// that libFuzzer keeps the input that shows it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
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

// The decimal separators a user's locale may give: a point, a comma, and
// the Arabic decimal separator, two bytes of UTF-8.
inline constexpr std::string_view Separators[] = {".", ",", "\xd9\xab"};

// A file the fuzzer made: its first byte picks the decimal separator, the
// rest is the file's text.
struct TFuzzFile {
  std::string Separator;
  std::istringstream Text;
};

// `size` is at least 1.
inline TFuzzFile FuzzFile(const std::uint8_t* data, std::size_t size) {
  return {std::string(Separators[data[0] % std::size(Separators)]),
          std::istringstream(std::string(reinterpret_cast<const char*>(data) + 1, size - 1))};
}

} // namespace torotare::fuzz
