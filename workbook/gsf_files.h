#pragma once

// What both workbook writers share around libgsf: holders that release its
// objects on every path, the file a writer fills, and the record of what went
// into each part, against which the finished file is read back.

#include "save/save_error.h"
#include "save/save_file.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <gsf/gsf-input.h>
#include <gsf/gsf-output.h>

namespace torotare::workbook {

struct TObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using TObjectPtr = std::unique_ptr<T, TObjectUnref>;

// An output stream is closed before its last reference goes, so that an
// early failure never leaves libgsf to close it during disposal.
struct TOutputCloseUnref {
  void operator()(GsfOutput* output) const {
    if (!gsf_output_is_closed(output)) gsf_output_close(output);
    g_object_unref(output);
  }
};
using TOutputPtr = std::unique_ptr<GsfOutput, TOutputCloseUnref>;

// Runs libgsf's one-time set-up on the first call, which also quiets the
// warnings it logs through GLib (under its own domains only).
void ReadyGsf();

// A failure to write `shownPath`, worded by what the system reported (EIO
// when it reported nothing).
[[noreturn]] void FailWriting(const std::string& shownPath, int error);

// The save's new file, handed to libgsf as its sink through a FILE over the
// save's checked output. Handing libgsf an open FILE keeps it from making and
// renaming a temporary file of its own: the save already does that. The FILE
// stays ours, so that closing it reports the last write's failure.
class TFileSink {
public:
  TFileSink(const save::TSaveSpace& space, const std::string& shownPath);
  TFileSink(const TFileSink&) = delete;
  TFileSink& operator=(const TFileSink&) = delete;

  GsfOutput* Output() const { return Sink.get(); }
  // Closes what libgsf holds, then the file, finished on the disk for the
  // read-back. Throws save::ESaveError.
  void Close();

private:
  struct TFileClose {
    void operator()(FILE* file) const { std::fclose(file); }
  };
  std::string ShownPath;
  save::TOutputFile& File;
  std::unique_ptr<FILE, TFileClose> Handle;
  TObjectPtr<GsfOutput> Sink;
};

// A part of a workbook as it was written: its name in the file, and the
// checksum and size of its content. The read-back compares these, so that it
// holds nothing of the content itself.
struct TWrittenPart {
  std::string Name;
  std::uint32_t Crc;
  std::uint64_t Size = 0;

  TWrittenPart();
  explicit TWrittenPart(std::string name);
  void Take(std::string_view bytes);
};

// Reads `input` from where it stands to its end into `seen`; false when a read fails.
bool ReadToEnd(GsfInput* input, TWrittenPart& seen);

// Opens the finished `file` to read it back. Throws save::ESaveError naming
// `shownPath` with the system's reason when it cannot.
TObjectPtr<GsfInput> OpenToReadBack(const std::string& file, const std::string& shownPath);

// The failure of a read-back that found `problem`.
[[noreturn]] void FailIncomplete(const std::string& shownPath, const std::string& problem);

} // namespace torotare::workbook
