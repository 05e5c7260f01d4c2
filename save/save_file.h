#pragma once

// Saving any file so that a failure never costs the user the file they
// already had, and never leaves a file of ours behind.
//
// The new file is written inside a private folder that the save makes beside
// the target (".name.XXXXXX", readable by the user only); whatever the
// producer needs for temporaries goes there too, on the target's own disk and
// nowhere else. Only a complete file that has reached the disk is renamed
// over the target; then, and on every failure, the folder goes with all it
// holds.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace torotare::save {

struct TSaveSpace {
  std::string FilePath;      // where the producer writes the new file; it does not exist yet
  std::string ScratchFolder; // the private folder, for the producer's temporaries
};

// Fills TSaveSpace::FilePath, checks what it wrote, and throws on any failure.
using TFileProducer = std::function<void(const TSaveSpace& space)>;

// Writes `path` through `produce`. On any failure (the producer's exceptions
// included) the old file is left as it was and nothing of the save remains;
// the save's own failures are thrown as ESaveError, a producer's exception
// passes through unchanged. A symbolic link at `path` is written through, not
// replaced; a replaced file keeps its permissions.
void SaveFile(const std::string& path, const TFileProducer& produce);

// Writes `path` through `write`, which writes the new file's bytes to a C
// stream; every write, the flush and the close are checked, and a failure
// among them raises ESaveError worded for `path`. Saved as SaveFile saves.
void SaveThroughStream(const std::string& path, const std::function<void(std::FILE*)>& write);

// Makes every save of this thread while it lives one act with one promise:
// all the files are written, or none is. Each SaveFile inside writes and
// settles its file as it always does, but the file replaces its target only at
// Commit(), which renames them all in the order they were saved; should one
// rename fail, the targets already replaced get their old files back (kept
// beside them until then). Destroyed without Commit(), after a failure or an
// exception, it leaves every target as it was and nothing of its saves.
class TSaveTogether {
public:
  TSaveTogether();
  ~TSaveTogether();
  TSaveTogether(const TSaveTogether&) = delete;
  TSaveTogether& operator=(const TSaveTogether&) = delete;

  // Raises ESaveError, worded for the file whose rename failed.
  void Commit();

  struct TState;

private:
  std::unique_ptr<TState> State;
};

// Removes the private folders of the saves in progress. Safe to call from a
// signal handler (it makes only system calls), which is what it is for.
void RemoveUnfinishedSaves() noexcept;

// Makes an interrupt, a termination request or a hang-up (SIGINT, SIGTERM,
// SIGHUP) remove the unfinished saves before the program ends as the signal
// would have ended it. A signal the program was started to ignore stays ignored.
void RemoveUnfinishedSavesOnTermination();

} // namespace torotare::save
