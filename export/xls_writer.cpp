#include "export/xls_writer.h"

#include "export/quiet_stderr.h"
#include "save/save_error.h"
#include "export/xls_stream.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

namespace torotare::xls {
namespace {

struct TFileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};
using TFilePtr = std::unique_ptr<FILE, TFileClose>;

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

struct TErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

std::once_flag GsfInitialised;

[[noreturn]] void Fail(const std::string& shownPath, int error) {
  throw save::ESaveError(save::WriteErrorMessage(shownPath, error != 0 ? error : EIO));
}

void WriteCompoundFile(const std::string& stream, const std::string& file, const std::string& shownPath) {
  // Handing libgsf an open FILE keeps it from making and renaming a temporary
  // file of its own: the save already does that. The FILE stays ours, so that
  // closing it reports the last write's failure.
  errno = 0;
  TFilePtr handle(std::fopen(file.c_str(), "wbx"));
  if (!handle) Fail(shownPath, errno);
  TObjectPtr<GsfOutput> sink(gsf_output_stdio_new_FILE(file.c_str(), handle.get(), TRUE));
  if (!sink) Fail(shownPath, EIO);
  TOutputPtr compound(GSF_OUTPUT(gsf_outfile_msole_new(sink.get())));
  if (!compound) Fail(shownPath, EIO);
  TOutputPtr workbook(gsf_outfile_new_child(GSF_OUTFILE(compound.get()), "Workbook", FALSE));
  if (!workbook) Fail(shownPath, EIO);

  errno = 0;
  bool written = gsf_output_write(workbook.get(), stream.size(), reinterpret_cast<const guint8*>(stream.data()));
  written = gsf_output_close(workbook.get()) && written;
  written = gsf_output_close(compound.get()) && written;
  // Closing the compound file normally closes its sink as well.
  if (!gsf_output_is_closed(sink.get())) written = gsf_output_close(sink.get()) && written;
  const int error = errno;
  if (!written) Fail(shownPath, error);
  errno = 0;
  if (std::fclose(handle.release()) != 0) Fail(shownPath, errno);
}

// Reads the "Workbook" stream back out of the finished file.
bool HoldsStream(const std::string& file, const std::string& stream) {
  GError* openError = nullptr;
  TObjectPtr<GsfInput> input(gsf_input_stdio_new(file.c_str(), &openError));
  std::unique_ptr<GError, TErrorFree> openErrorHolder(openError);
  if (!input) return false;
  GError* readError = nullptr;
  TObjectPtr<GsfInfile> compound(gsf_infile_msole_new(input.get(), &readError));
  std::unique_ptr<GError, TErrorFree> readErrorHolder(readError);
  if (!compound) return false;
  TObjectPtr<GsfInput> workbook(gsf_infile_child_by_name(compound.get(), "Workbook"));
  if (!workbook || gsf_input_size(workbook.get()) != static_cast<gsf_off_t>(stream.size())) return false;
  constexpr std::size_t Chunk = 64 * 1024;
  for (std::size_t at = 0; at < stream.size(); at += Chunk) {
    const std::size_t size = std::min(Chunk, stream.size() - at);
    const guint8* bytes = gsf_input_read(workbook.get(), size, nullptr);
    if (!bytes || stream.compare(at, size, reinterpret_cast<const char*>(bytes), size) != 0) return false;
  }
  return true;
}

} // namespace

void WriteXls(const TSheet& sheet, const std::string& file, const std::string& shownPath) {
  WriteXls(std::span<const TSheet>(&sheet, 1), file, shownPath);
}

void WriteXls(std::span<const TSheet> sheets, const std::string& file, const std::string& shownPath) {
  std::call_once(GsfInitialised, [] { gsf_init(); });
  const std::string stream = XlsWorkbookStream(sheets);
  const TQuietStderr quiet;
  WriteCompoundFile(stream, file, shownPath);
  if (!HoldsStream(file, stream))
    throw save::ESaveError("The file \"" + shownPath +
                     "\" could not be saved: the workbook written came out incomplete. Check the disk and try again.");
}

} // namespace torotare::xls
