#include "save/save_file.h"

#include "save/save_error.h"

#include <stdio.h> // fopencookie

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torotare::save {
namespace {

struct TPathParts {
  std::string Folder;
  std::string Name;
};

TPathParts SplitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Failures while creating something in the folder are about the folder, and
// the user fixes them by choosing another one.
[[noreturn]] void ThrowFolderError(const std::string& folder, const std::string& path, int error) {
  struct stat info {};
  switch (error) {
  case ENOTDIR:
    // A file where a folder was named ("models.csv/x.xlsx"), or on the way to it.
    if (::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
      throw ESaveError(ShownName(folder) + " is a file, not a folder. Choose a folder.");
    throw ESaveError("The folder " + ShownName(folder) + " does not exist: a part of its path is a file. Choose an "
                     "existing folder.");
  case ENOENT: throw ESaveError("The folder " + ShownName(folder) + " does not exist. Choose an existing folder.");
  case EACCES:
  case EPERM:
    throw ESaveError("You have no permission to write in the folder " + ShownName(folder) + ". Choose another folder.");
  case EROFS: throw ESaveError("The folder " + ShownName(folder) + " is on a read-only disk. Choose another folder.");
  default: throw ESaveError(WriteErrorMessage(path, error));
  }
}

// Removes `folder` and the files in it with system calls alone, so that a
// signal handler may run it. The private folders hold no sub-folders.
void RemoveFolder(const char* folder) noexcept {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    alignas(dirent64) char entries[4096];
    for (;;) {
      const ssize_t size = ::getdents64(fd, entries, sizeof entries);
      if (size <= 0) break;
      for (ssize_t at = 0; at < size;) {
        const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) ::unlinkat(fd, name, 0);
        at += entry->d_reclen;
      }
    }
    ::close(fd);
  }
  ::rmdir(folder);
}

// The private folders of the saves in progress, where a signal handler can
// find them without allocating or locking.
struct TUnfinishedSave {
  enum : int { Free, Filling, Listed };
  std::atomic<int> State{Free};
  char Folder[PATH_MAX];
};
TUnfinishedSave UnfinishedSaves[8];

// The signals whose default action ends the program, faults aside: a
// segmentation fault, a bus error, an illegal instruction or a floating-point
// trap is a bug of the program's own, which a debugger or a sanitizer reports.
sigset_t TerminatingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signalNumber : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXFSZ, SIGXCPU,
                                 SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS, SIGTRAP, SIGABRT, SIGSTKFLT, SIGPWR})
    sigaddset(&set, signalNumber);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) sigaddset(&set, signalNumber);
  return set;
}

// Holds back the terminating signals while a private folder is made and
// listed, or removed and struck off: a signal in between would find a folder
// that is not listed yet, and leave it.
class TTerminationSignalsHeld {
public:
  TTerminationSignalsHeld() {
    const sigset_t held = TerminatingSignals();
    ::pthread_sigmask(SIG_BLOCK, &held, &Previous);
  }
  ~TTerminationSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &Previous, nullptr); }
  TTerminationSignalsHeld(const TTerminationSignalsHeld&) = delete;
  TTerminationSignalsHeld& operator=(const TTerminationSignalsHeld&) = delete;

private:
  sigset_t Previous;
};

// The private folder of one save: made beside the target, listed for the
// signal handler, removed with all it holds when the save ends either way.
class TPrivateFolder {
public:
  TPrivateFolder(const TPathParts& target, const std::string& shownPath) {
    const TTerminationSignalsHeld held;
    // A short prefix keeps the name within NAME_MAX however long the target's is.
    Path = target.Folder + "/." + target.Name.substr(0, 64) + ".XXXXXX";
    if (!::mkdtemp(Path.data())) ThrowFolderError(target.Folder, shownPath, errno);
    if (Path.size() < PATH_MAX)
      for (TUnfinishedSave& save : UnfinishedSaves) {
        int expected = TUnfinishedSave::Free;
        if (save.State.compare_exchange_strong(expected, TUnfinishedSave::Filling)) {
          std::memcpy(save.Folder, Path.c_str(), Path.size() + 1);
          save.State.store(TUnfinishedSave::Listed);
          Listed = &save;
          break;
        }
      }
  }
  TPrivateFolder(const TPrivateFolder&) = delete;
  TPrivateFolder& operator=(const TPrivateFolder&) = delete;
  ~TPrivateFolder() {
    const TTerminationSignalsHeld held;
    RemoveFolder(Path.c_str());
    if (Listed) Listed->State.store(TUnfinishedSave::Free);
  }

  std::string Path;

private:
  TUnfinishedSave* Listed = nullptr;
};

// Makes the rename itself durable. The new file is already complete, so a
// failure here is not worth failing the save for.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The target a symbolic link names, followed through a chain of links and
// through a dangling one too: a spreadsheet program writes through the link,
// and so does the save, making the file the link names.
std::string LinkTarget(const std::string& path, const std::string& shownPath) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    if (char* resolved = ::realpath(current.c_str(), nullptr)) {
      current = resolved;
      std::free(resolved);
      return current;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t size = ::readlink(current.c_str(), target.data(), target.size());
    if (size < 0) return current;
    target.resize(static_cast<std::size_t>(size));
    if (target.empty() || target[0] != '/') target = SplitPath(current).Folder + "/" + target;
    current = target;
  }
  throw ESaveError(WriteErrorMessage(shownPath, ELOOP));
}

// A finished file waiting in its private folder for the group's commit.
struct TPendingRename {
  std::unique_ptr<TPrivateFolder> Folder;
  std::string NewFile;    // complete and on the disk
  std::string Target;     // symbolic links resolved
  std::string TargetFolder;
  std::string ShownPath;  // as the user named it
  std::string OldFile;    // the target's old file, kept here once Commit has replaced it; empty if none
};

thread_local TSaveTogether::TState* ActiveGroup = nullptr;

extern "C" ssize_t WriteToOutput(void* cookie, const char* data, std::size_t size) {
  if (!static_cast<TOutputFile*>(cookie)->Write(data, size)) {
    errno = EIO;
    return -1;
  }
  return static_cast<ssize_t>(size);
}

extern "C" int SeekInOutput(void* cookie, off64_t* offset, int whence) {
  const long long at = static_cast<TOutputFile*>(cookie)->Seek(*offset, whence);
  if (at < 0) return -1;
  *offset = at;
  return 0;
}

extern "C" void RemoveSavesAndEnd(int signalNumber) {
  RemoveUnfinishedSaves();
  // The handler was reset to the default action on entry; the signal stays
  // blocked until this returns and then ends the program as it would have.
  ::raise(signalNumber);
}

} // namespace

TOutputFile::TOutputFile(const std::string& file, const std::string& shownPath, int mode) : ShownPath(shownPath) {
  Descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (Descriptor < 0) throw ESaveError(WriteErrorMessage(shownPath, errno));
  // Best effort: the content is what the user asked for.
  if (mode >= 0) (void)::fchmod(Descriptor, static_cast<mode_t>(mode));
}

TOutputFile::~TOutputFile() {
  if (Descriptor >= 0) ::close(Descriptor);
}

bool TOutputFile::Write(const void* data, std::size_t size) noexcept {
  const char* from = static_cast<const char*>(data);
  while (Error == 0 && size > 0) {
    if (Descriptor < 0) {
      Error = EBADF;
      break;
    }
    const ssize_t written = ::write(Descriptor, from, size);
    if (written < 0) {
      if (errno != EINTR) Error = errno;
      continue;
    }
    // A short write is a full disk or a limit met halfway; the next write names it.
    if (written == 0) Error = EIO;
    from += written;
    size -= static_cast<std::size_t>(written);
  }
  return Error == 0;
}

long long TOutputFile::Seek(long long offset, int whence) noexcept {
  if (Error != 0 || Descriptor < 0) {
    errno = EIO;
    return -1;
  }
  const off_t at = ::lseek(Descriptor, static_cast<off_t>(offset), whence);
  if (at < 0) Error = errno;
  return at;
}

void TOutputFile::ThrowIfFailed() const {
  if (Error != 0) throw ESaveError(WriteErrorMessage(ShownPath, Error));
}

std::FILE* TOutputFile::OpenStream() {
  const cookie_io_functions_t functions{nullptr, WriteToOutput, SeekInOutput, nullptr};
  std::FILE* stream = ::fopencookie(this, "w", functions);
  if (!stream) throw ESaveError(WriteErrorMessage(ShownPath, errno));
  return stream;
}

// Waits until the file is on the disk: a full disk often shows only here,
// when the delayed writes reach it.
void TOutputFile::Finish() {
  ThrowIfFailed();
  if (Descriptor < 0) return; // finished already
  const int synced = ::fsync(Descriptor) == 0 ? 0 : errno;
  const int closed = ::close(Descriptor) == 0 ? 0 : errno;
  Descriptor = -1;
  if (synced != 0 || closed != 0) Error = synced != 0 ? synced : closed;
  ThrowIfFailed();
}

struct TSaveTogether::TState {
  std::vector<TPendingRename> Pending;
  TState* Outer = nullptr;
};

void SaveFile(const std::string& requestedPath, const TFileProducer& produce) {
  if (requestedPath.empty()) throw ESaveError("No file name was given. Choose a file name.");

  // Renaming onto a link would replace the link and leave the file it points
  // to stale.
  const std::string path = LinkTarget(requestedPath, requestedPath);
  struct stat info {};

  const TPathParts parts = SplitPath(path);
  if (parts.Name.empty() || parts.Name == "." || parts.Name == "..")
    throw ESaveError(WriteErrorMessage(requestedPath, EISDIR));
  if (::stat(parts.Folder.c_str(), &info) != 0) ThrowFolderError(parts.Folder, requestedPath, errno);
  if (!S_ISDIR(info.st_mode)) ThrowFolderError(parts.Folder, requestedPath, ENOTDIR);

  int keptMode = -1;
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw ESaveError(WriteErrorMessage(requestedPath, EISDIR));
    if (!S_ISREG(info.st_mode))
      throw ESaveError(ShownName(requestedPath) + " is not an ordinary file. Choose another file name.");
    // The rename would replace a write-protected file without asking; Excel
    // refuses to overwrite one, and so do we.
    if (::access(path.c_str(), W_OK) != 0) {
      if (errno == EACCES || errno == EPERM)
        throw ESaveError("The file " + ShownName(requestedPath) + " is read-only. Choose another file name.");
      if (errno == EROFS) throw ESaveError(WriteErrorMessage(requestedPath, EROFS));
    }
    keptMode = static_cast<int>(info.st_mode & 07777);
  } else if (errno != ENOENT) {
    throw ESaveError(WriteErrorMessage(requestedPath, errno));
  }

  auto folder = std::make_unique<TPrivateFolder>(parts, requestedPath);
  const std::string newFile = folder->Path + "/new";
  TOutputFile output(newFile, requestedPath, keptMode);
  const TSaveSpace space{newFile, folder->Path, &output};
  try {
    produce(space);
  } catch (...) {
    // A writer that gave up after a failed write says why in its own words,
    // or a library's; the disk's reason is the one the user can act on.
    output.ThrowIfFailed();
    throw;
  }
  output.Finish();
  if (ActiveGroup) {
    ActiveGroup->Pending.push_back({std::move(folder), space.FilePath, path, parts.Folder, requestedPath, {}});
    return;
  }
  if (::rename(space.FilePath.c_str(), path.c_str()) != 0) throw ESaveError(WriteErrorMessage(requestedPath, errno));
  SyncFolder(parts.Folder);
}

TSaveTogether::TSaveTogether() : State(std::make_unique<TState>()) {
  State->Outer = ActiveGroup;
  ActiveGroup = State.get();
}

// The pending folders go with their files: the targets stay as they were.
TSaveTogether::~TSaveTogether() {
  if (ActiveGroup == State.get()) ActiveGroup = State->Outer;
}

void TSaveTogether::Commit() {
  if (ActiveGroup == State.get()) ActiveGroup = State->Outer;
  // A signal between two renames would leave half the group in place.
  const TTerminationSignalsHeld held;
  std::vector<TPendingRename> pending = std::move(State->Pending);
  State->Pending.clear();
  const auto putBack = [&](std::size_t count) {
    for (std::size_t back = count; back-- > 0;) {
      const TPendingRename& done = pending[back];
      if (!done.OldFile.empty())
        (void)::rename(done.OldFile.c_str(), done.Target.c_str());
      else
        (void)::unlink(done.Target.c_str());
    }
  };
  for (std::size_t i = 0; i < pending.size(); ++i) {
    TPendingRename& save = pending[i];
    // The old file stays reachable from the private folder until the whole
    // group is in place: as a second name of the same file where the disk
    // allows one, moved there otherwise.
    const std::string kept = save.Folder->Path + "/old";
    struct stat info {};
    bool moved = false;
    if (::lstat(save.Target.c_str(), &info) == 0) {
      // Made a folder since the save checked it: nothing to keep, nothing to replace.
      if (S_ISDIR(info.st_mode)) {
        putBack(i);
        throw ESaveError(WriteErrorMessage(save.ShownPath, EISDIR));
      }
      if (::link(save.Target.c_str(), kept.c_str()) != 0) {
        if (::rename(save.Target.c_str(), kept.c_str()) != 0) {
          const int error = errno;
          putBack(i);
          throw ESaveError(WriteErrorMessage(save.ShownPath, error));
        }
        moved = true;
      }
      save.OldFile = kept;
    }
    if (::rename(save.NewFile.c_str(), save.Target.c_str()) == 0) continue;
    const int error = errno;
    if (moved) (void)::rename(kept.c_str(), save.Target.c_str());
    putBack(i);
    throw ESaveError(WriteErrorMessage(save.ShownPath, error));
  }
  for (const TPendingRename& save : pending) SyncFolder(save.TargetFolder);
}

void RemoveUnfinishedSaves() noexcept {
  for (TUnfinishedSave& save : UnfinishedSaves)
    if (save.State.load() == TUnfinishedSave::Listed) RemoveFolder(save.Folder);
}

void RemoveUnfinishedSavesOnTermination() {
  const sigset_t terminating = TerminatingSignals();
  for (int signalNumber = 1; signalNumber <= SIGRTMAX; ++signalNumber) {
    if (sigismember(&terminating, signalNumber) != 1) continue;
    struct sigaction current {};
    // Ignored, or taken by someone else already (a sanitizer's handler).
    if (::sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = RemoveSavesAndEnd;
    // A second signal waits until the first one's clean-up is done.
    action.sa_mask = terminating;
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signalNumber, &action, nullptr);
  }
}

void SaveThroughStream(const std::string& path, const std::function<void(std::FILE*)>& write) {
  SaveFile(path, [&](const TSaveSpace& space) {
    struct TClose {
      void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, TClose> file(space.Output->OpenStream());
    write(file.get());
    // The stream's buffer reaches the file here: a write that fails names
    // the disk's reason through the output, which kept it.
    const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    std::fclose(file.release());
    space.Output->ThrowIfFailed();
    if (!flushed)
      throw ESaveError(WriteErrorMessage(path, EIO));
  });
}

} // namespace torotare::save
