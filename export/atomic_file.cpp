#include "export/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "export/workbook.h"

namespace torotare::workbook {
namespace {

std::atomic<int> InjectedWriteError{0};

struct TPathParts {
  std::string Folder;
  std::string Name;
};

TPathParts SplitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Failures while creating a file in the folder are about the folder, and the
// user fixes them by choosing another one.
[[noreturn]] void ThrowFolderError(const std::string& folder, const std::string& path, int error) {
  switch (error) {
  case ENOENT:
  case ENOTDIR:
    throw EWorkbookError("The folder " + Quoted(folder) + " does not exist. Choose an existing folder.");
  case EACCES:
  case EPERM:
    throw EWorkbookError("You have no permission to write in the folder " + Quoted(folder) +
                         ". Choose another folder.");
  case EROFS:
    throw EWorkbookError("The folder " + Quoted(folder) + " is on a read-only disk. Choose another folder.");
  default: throw EWorkbookError(WriteErrorMessage(path, error));
  }
}

std::string RandomSuffix() {
  static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof Alphabet - 2);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = Alphabet[pick(generator)];
  return suffix;
}

// The hidden file the new content goes to. Unless committed, it is removed
// when it goes out of scope, so that no failure leaves it behind.
class TTempFile {
public:
  TTempFile(const std::string& folder, const std::string& targetName, const std::string& path) {
    // A short prefix keeps the name within NAME_MAX however long the target's is.
    const std::string prefix = folder + "/." + targetName.substr(0, 64) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
      Path = prefix + RandomSuffix();
      // 0666 lets the umask decide, as for any new file the user saves.
      Fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (Fd >= 0) return;
      if (errno != EEXIST) ThrowFolderError(folder, path, errno);
    }
    ThrowFolderError(folder, path, EEXIST);
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  ~TTempFile() {
    if (Fd >= 0) ::close(Fd);
    if (!Committed) ::unlink(Path.c_str());
  }

  // Returns 0 or the errno of the failure.
  int Close() {
    const int result = ::close(Fd);
    Fd = -1;
    return result == 0 ? 0 : errno;
  }

  std::string Path;
  int Fd = -1;
  bool Committed = false;
};

// Makes the rename itself durable. The new file is already complete, so a
// failure here is not worth failing the save for.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

} // namespace

std::string WriteErrorMessage(const std::string& path, int error) {
  switch (error) {
  case ENOSPC:
  case EDQUOT:
    return "There is not enough space on the disk to save " + Quoted(path) +
           ". Free some space or choose another folder.";
  case ENAMETOOLONG: return "The file name " + Quoted(path) + " is too long. Choose a shorter name.";
  case EISDIR: return Quoted(path) + " is a folder. Choose a file name.";
  case EACCES:
  case EPERM: return "You have no permission to write " + Quoted(path) + ". Choose another folder or file name.";
  case EROFS: return Quoted(path) + " is on a read-only disk. Choose another folder.";
  default:
    return "The file " + Quoted(path) + " could not be saved: " + std::generic_category().message(error) +
           ". Check the disk and try again.";
  }
}

void SetWriteFailureForTesting(int error) { InjectedWriteError.store(error); }

void WriteFileAtomically(const std::string& requestedPath, const TFileProducer& produce) {
  if (requestedPath.empty()) throw EWorkbookError("No file name was given. Choose a file name.");

  std::string path = requestedPath;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    // Renaming onto the link would replace the link and leave the file it
    // points to stale; a dangling link is simply replaced.
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      path = resolved;
      std::free(resolved);
    }
  }

  const TPathParts parts = SplitPath(path);
  if (parts.Name.empty() || parts.Name == "." || parts.Name == "..")
    throw EWorkbookError(WriteErrorMessage(requestedPath, EISDIR));
  if (::stat(parts.Folder.c_str(), &info) != 0) ThrowFolderError(parts.Folder, requestedPath, errno);
  if (!S_ISDIR(info.st_mode)) ThrowFolderError(parts.Folder, requestedPath, ENOTDIR);

  std::optional<mode_t> keptMode;
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw EWorkbookError(WriteErrorMessage(requestedPath, EISDIR));
    if (!S_ISREG(info.st_mode))
      throw EWorkbookError(Quoted(requestedPath) + " is not an ordinary file. Choose another file name.");
    // The rename would replace a write-protected file without asking; Excel
    // refuses to overwrite one, and so do we.
    if (::access(path.c_str(), W_OK) != 0) {
      if (errno == EACCES || errno == EPERM)
        throw EWorkbookError("The file " + Quoted(requestedPath) + " is read-only. Choose another file name.");
      if (errno == EROFS) throw EWorkbookError(WriteErrorMessage(requestedPath, EROFS));
    }
    keptMode = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    throw EWorkbookError(WriteErrorMessage(requestedPath, errno));
  }

  TTempFile temp(parts.Folder, parts.Name, requestedPath);
  // The replacement keeps the permissions the user gave the old file. Best
  // effort: the content is what the user asked for.
  if (keptMode) (void)::fchmod(temp.Fd, *keptMode);

  produce(temp.Path);

  if (const int injected = InjectedWriteError.load())
    throw EWorkbookError(WriteErrorMessage(requestedPath, injected));
  // A full disk often shows only here, when the delayed writes reach it.
  if (::fsync(temp.Fd) != 0) throw EWorkbookError(WriteErrorMessage(requestedPath, errno));
  if (const int error = temp.Close()) throw EWorkbookError(WriteErrorMessage(requestedPath, error));
  if (::rename(temp.Path.c_str(), path.c_str()) != 0)
    throw EWorkbookError(WriteErrorMessage(requestedPath, errno));
  temp.Committed = true;
  SyncFolder(parts.Folder);
}

} // namespace torotare::workbook
