#pragma once

// Reading an .xls back as its BIFF8 records, for tests that check what a
// writer put into the file.

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace torotare::workbook::testing {

struct TRecord {
  std::uint16_t Id;
  std::string Data;
  std::size_t Position; // of the record's header in the stream
};

inline std::vector<TRecord> Records(const std::string& stream) {
  std::vector<TRecord> records;
  std::size_t at = 0;
  while (at + 4 <= stream.size()) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(stream[i]); };
    const std::uint16_t id = byte(at) | byte(at + 1) << 8;
    const std::size_t size = byte(at + 2) | byte(at + 3) << 8;
    records.push_back({id, stream.substr(at + 4, size), at});
    at += 4 + size;
  }
  EXPECT_EQ(at, stream.size()) << "the last record runs past the stream";
  return records;
}

inline std::uint32_t U32At(const std::string& data, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(data[at + i]);
  return value;
}

inline std::uint16_t U16At(const std::string& data, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1]) << 8);
}

// The "Workbook" stream of the compound file at `path`, or "" when there is none.
inline std::string ReadWorkbookStream(const std::string& path) {
  gsf_init();
  std::string stream;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), nullptr);
  if (!input) return stream;
  if (GsfInfile* compound = gsf_infile_msole_new(input, nullptr)) {
    if (GsfInput* workbook = gsf_infile_child_by_name(compound, "Workbook")) {
      stream.resize(static_cast<std::size_t>(gsf_input_size(workbook)));
      if (!stream.empty() &&
          !gsf_input_read(workbook, stream.size(), reinterpret_cast<guint8*>(stream.data())))
        stream.clear();
      g_object_unref(workbook);
    }
    g_object_unref(compound);
  }
  g_object_unref(input);
  return stream;
}

} // namespace torotare::workbook::testing
