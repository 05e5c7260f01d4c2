#include "save/save_file.h"

#include "save/save_error.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torotare::save {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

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
  switch (error) {
  case ENOENT:
  case ENOTDIR: throw ESaveError("The folder " + Quoted(folder) + " does not exist. Choose an existing folder.");
  case EACCES:
  case EPERM:
    throw ESaveError("You have no permission to write in the folder " + Quoted(folder) + ". Choose another folder.");
  case EROFS: throw ESaveError("The folder " + Quoted(folder) + " is on a read-only disk. Choose another folder.");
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

// Holds back SIGINT, SIGTERM and SIGHUP while a private folder is made and
// listed, or removed and struck off: a signal in between would find a folder
// that is not listed yet, and leave it.
class TTerminationSignalsHeld {
public:
  TTerminationSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signalNumber);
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

// Gives the finished file the old file's permissions and waits until it is on
// the disk: a full disk often shows only here, when the delayed writes reach it.
void Settle(const std::string& file, std::optional<mode_t> keptMode, const std::string& shownPath) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) throw ESaveError(WriteErrorMessage(shownPath, errno == ENOENT ? EIO : errno));
  // Best effort: the content is what the user asked for.
  if (keptMode) (void)::fchmod(fd, *keptMode);
  const int synced = ::fsync(fd) == 0 ? 0 : errno;
  const int closed = ::close(fd) == 0 ? 0 : errno;
  if (synced != 0 || closed != 0) throw ESaveError(WriteErrorMessage(shownPath, synced != 0 ? synced : closed));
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

extern "C" void RemoveSavesAndEnd(int signalNumber) {
  RemoveUnfinishedSaves();
  // The handler was reset to the default action on entry; the signal stays
  // blocked until this returns and then ends the program as it would have.
  ::raise(signalNumber);
}

} // namespace

struct TSaveTogether::TState {
  std::vector<TPendingRename> Pending;
  TState* Outer = nullptr;
};

void SaveFile(const std::string& requestedPath, const TFileProducer& produce) {
  if (requestedPath.empty()) throw ESaveError("No file name was given. Choose a file name.");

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
    throw ESaveError(WriteErrorMessage(requestedPath, EISDIR));
  if (::stat(parts.Folder.c_str(), &info) != 0) ThrowFolderError(parts.Folder, requestedPath, errno);
  if (!S_ISDIR(info.st_mode)) ThrowFolderError(parts.Folder, requestedPath, ENOTDIR);

  std::optional<mode_t> keptMode;
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw ESaveError(WriteErrorMessage(requestedPath, EISDIR));
    if (!S_ISREG(info.st_mode))
      throw ESaveError(Quoted(requestedPath) + " is not an ordinary file. Choose another file name.");
    // The rename would replace a write-protected file without asking; Excel
    // refuses to overwrite one, and so do we.
    if (::access(path.c_str(), W_OK) != 0) {
      if (errno == EACCES || errno == EPERM)
        throw ESaveError("The file " + Quoted(requestedPath) + " is read-only. Choose another file name.");
      if (errno == EROFS) throw ESaveError(WriteErrorMessage(requestedPath, EROFS));
    }
    keptMode = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    throw ESaveError(WriteErrorMessage(requestedPath, errno));
  }

  auto folder = std::make_unique<TPrivateFolder>(parts, requestedPath);
  const TSaveSpace space{folder->Path + "/new", folder->Path};
  produce(space);
  Settle(space.FilePath, keptMode, requestedPath);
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
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveSavesAndEnd;
    // A second signal waits until the first one's clean-up is done.
    sigemptyset(&action.sa_mask);
    for (const int other : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signalNumber, &action, nullptr);
  }
}

void SaveThroughStream(const std::string& path, const std::function<void(std::FILE*)>& write) {
  SaveFile(path, [&](const TSaveSpace& space) {
    struct TClose {
      void operator()(std::FILE* file) const { std::fclose(file); }
    };
    errno = 0;
    std::unique_ptr<std::FILE, TClose> file(std::fopen(space.FilePath.c_str(), "wbxe"));
    if (!file)
      throw ESaveError(WriteErrorMessage(path, errno != 0 ? errno : EIO));
    write(file.get());
    errno = 0;
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()))
      throw ESaveError(WriteErrorMessage(path, errno != 0 ? errno : EIO));
    errno = 0;
    if (std::fclose(file.release()) != 0)
      throw ESaveError(WriteErrorMessage(path, errno != 0 ? errno : EIO));
  });
}

} // namespace torotare::save
