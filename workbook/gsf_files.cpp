#include "workbook/gsf_files.h"

#include <cerrno>
#include <mutex>

#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <zlib.h>

namespace torotare::workbook {

namespace {

std::once_flag GsfInitialised;

// Large writes reach the disk in fewer calls; the FILE's own buffer is 4 KiB.
constexpr std::size_t FileBufferSize = 256 * 1024;

// The domains libgsf logs its warnings under (g_log, not structured).
constexpr const char* GsfLogDomains[] = {"libgsf", "libgsf:msole", "libgsf:zip", "libgsf:open_pkg", "libgsf:tar"};

void DropMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

} // namespace

void ReadyGsf() {
  std::call_once(GsfInitialised, [] {
    gsf_init();
    // The program reports every failure of a save itself, in one message;
    // libgsf's own warnings about the same failure would only confuse it.
    // Handlers of its domains alone: other libraries' messages, and other
    // threads' output, stay as they are.
    for (const char* domain : GsfLogDomains)
      g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                        DropMessage, nullptr);
  });
}

void FailWriting(const std::string& shownPath, int error) {
  throw save::ESaveError(save::WriteErrorMessage(shownPath, error != 0 ? error : EIO));
}

TFileSink::TFileSink(const save::TSaveSpace& space, const std::string& shownPath)
    : ShownPath(shownPath), File(*space.Output) {
  ReadyGsf();
  Handle.reset(File.OpenStream());
  std::setvbuf(Handle.get(), nullptr, _IOFBF, FileBufferSize);
  Sink.reset(gsf_output_stdio_new_FILE(space.FilePath.c_str(), Handle.get(), TRUE));
  if (!Sink) FailWriting(ShownPath, ENOMEM);
}

void TFileSink::Close() {
  errno = 0;
  const bool closed = gsf_output_is_closed(Sink.get()) || gsf_output_close(Sink.get());
  const int error = errno;
  if (!closed) FailWriting(ShownPath, error);
  errno = 0;
  const bool flushed = std::fclose(Handle.release()) == 0;
  File.ThrowIfFailed();
  if (!flushed) FailWriting(ShownPath, errno);
  File.Finish();
}

TWrittenPart::TWrittenPart() : Crc(static_cast<std::uint32_t>(crc32(0, nullptr, 0))) {}

TWrittenPart::TWrittenPart(std::string name) : TWrittenPart() { Name = std::move(name); }

void TWrittenPart::Take(std::string_view bytes) {
  // zlib's checksum takes at most 4 GiB a call.
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t piece = std::min<std::size_t>(bytes.size() - at, 1u << 30);
    Crc = static_cast<std::uint32_t>(
        crc32(Crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(piece)));
    at += piece;
  }
  Size += bytes.size();
}

bool ReadToEnd(GsfInput* input, TWrittenPart& seen) {
  constexpr std::size_t Chunk = 64 * 1024;
  for (gsf_off_t left = gsf_input_remaining(input); left > 0; left = gsf_input_remaining(input)) {
    const std::size_t size = static_cast<std::size_t>(std::min<gsf_off_t>(left, Chunk));
    const guint8* bytes = gsf_input_read(input, size, nullptr);
    if (!bytes) return false;
    seen.Take({reinterpret_cast<const char*>(bytes), size});
  }
  return true;
}

TObjectPtr<GsfInput> OpenToReadBack(const std::string& file, const std::string& shownPath) {
  ReadyGsf();
  errno = 0;
  GError* error = nullptr;
  TObjectPtr<GsfInput> input(gsf_input_stdio_new(file.c_str(), &error));
  const int reason = errno;
  if (error) g_error_free(error);
  if (!input) {
    if (reason == EMFILE || reason == ENFILE || reason == ENOMEM) FailWriting(shownPath, reason);
    FailIncomplete(shownPath, "the file cannot be opened again");
  }
  return input;
}

void FailIncomplete(const std::string& shownPath, const std::string& problem) {
  throw save::ESaveError("The file \"" + shownPath + "\" could not be saved: the workbook written came out incomplete (" +
                         problem + "), which a full disk can cause. Free some space or choose another folder.");
}

} // namespace torotare::workbook
