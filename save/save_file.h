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

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace torotare::save {

// The new file of a save, open for writing. Every byte a producer writes
// goes through Write, which writes all of it or keeps the first failure, and
// the save fails with that failure however the producer took it: a library
// that ignores a short write (Qt's SVG and PNG writers do) cannot make a cut
// file pass for a whole one.
class TOutputFile {
public:
  // Creates `file` (it must not exist yet) with `mode`'s permissions, when
  // not negative.
  TOutputFile(const std::string& file, const std::string& shownPath, int mode = -1);
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // Writes all `size` bytes, or keeps the first failure and writes nothing
  // more. False once any write has failed.
  bool Write(const void* data, std::size_t size) noexcept;
  bool Failed() const noexcept { return Error != 0; }
  // Raises ESaveError, worded for the first failure, if a write failed.
  void ThrowIfFailed() const;

  // Moves where the next write goes, as lseek does; -1 after a failure.
  long long Seek(long long offset, int whence) noexcept;

  // A stdio stream over Write and Seek, for a C library that writes to a
  // FILE (libgsf seeks back to finish a compound file). Closing the stream
  // leaves this file open.
  std::FILE* OpenStream();

  // The file on the disk, and closed; raises ESaveError for the first
  // failure of a write, the sync or the close. The save finishes the file
  // itself; a writer that reads its file back finishes it first, so that the
  // read-back sees what reached the disk and the file is not open twice.
  void Finish();

private:
  int Descriptor = -1;
  int Error = 0;
  std::string ShownPath;
};

struct TSaveSpace {
  std::string FilePath;      // the new file, created empty; write it through Output
  std::string ScratchFolder; // the private folder, for the producer's temporaries
  TOutputFile* Output = nullptr; // open on FilePath
};

// Fills the new file, through TSaveSpace::Output, and throws on any failure
// of its own.
using TFileProducer = std::function<void(const TSaveSpace& space)>;

// Writes `path` through `produce`. On any failure (the producer's exceptions
// included) the old file is left as it was and nothing of the save remains;
// the save's own failures, a write's among them, are thrown as ESaveError,
// and so is a producer's exception once a write had failed (the disk's
// reason is the one to show); any other exception passes through unchanged.
// A symbolic link at `path` is written through, not replaced, a dangling one
// too (the file it names is made); a replaced file keeps its permissions.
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

// Makes every signal whose default action ends the program (an interrupt, a
// termination request, a hang-up, a broken pipe, SIGQUIT, the file size or
// CPU limit, an alarm, the user's signals and the rest, faults of the
// program's own aside) remove the unfinished saves before the program ends
// as the signal would have ended it. A signal the program was started to
// ignore stays ignored.
void RemoveUnfinishedSavesOnTermination();

} // namespace torotare::save
