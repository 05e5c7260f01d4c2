#include "save/save_error.h"

#include <cerrno>
#include <cstring>

namespace torotare::save {

namespace {

// What the system reported, in the program's words, for a failure of an
// unusual kind: its symbolic name, which a search finds in any language.
std::string SystemError(int error) {
  const char* name = ::strerrorname_np(error);
  return name ? std::string("system error ") + name : "system error " + std::to_string(error);
}

} // namespace

std::string ShownName(const std::string& path) { return "\"" + OneLineText(path) + "\""; }

std::string WriteErrorMessage(const std::string& path, int error) {
  const std::string quoted = ShownName(path);
  switch (error) {
  case ENOSPC:
  case EDQUOT:
    return "There is not enough space on the disk to save " + quoted + ". Free some space or choose another folder.";
  case EFBIG:
    return "The file " + quoted + " could not be saved: it would be larger than the limit of a file's size set "
           "for this program (ulimit -f) or than the disk takes. Raise the limit or choose another disk.";
  case EIO:
    return "The file " + quoted + " could not be saved: the disk reported an input/output error. Check the disk "
           "and try again.";
  case ENAMETOOLONG: return "The file name " + quoted + " is too long. Choose a shorter name.";
  case ELOOP: return "The file name " + quoted + " leads through too many symbolic links. Choose another name.";
  case EISDIR: return quoted + " is a folder. Choose a file name.";
  case EACCES:
  case EPERM: return "You have no permission to write " + quoted + ". Choose another folder or file name.";
  case EROFS: return quoted + " is on a read-only disk. Choose another folder.";
  case EMFILE:
  case ENFILE:
    return "The file " + quoted + " could not be saved: too many files are open" +
           (error == EMFILE ? " in this program" : " on this system") +
           ". Close some files or programs, or raise the limit of open files, and try again.";
  case ENOMEM:
    return "There is not enough memory to save " + quoted + ". Close some programs and try again.";
  default: return "The file " + quoted + " could not be saved: " + SystemError(error) + ". Check the disk and try again.";
  }
}

std::string FailureReason(int error) {
  switch (error) {
  case ENOSPC:
  case EDQUOT: return "the disk is full";
  case EFBIG: return "the file would be larger than the limit of a file's size (ulimit -f)";
  case EPIPE: return "the program reading it has ended";
  case ENOENT: return "there is no such file";
  case ENOTDIR: return "a part of its path is a file, not a folder";
  case EACCES:
  case EPERM: return "you have no permission to read it";
  case EISDIR: return "it is a folder, not a file";
  case EROFS: return "it is on a read-only disk";
  case EBADF: return "it is closed";
  case EIO: return "the disk reported an input/output error";
  case ENAMETOOLONG: return "its name is too long";
  case ELOOP: return "its name leads through too many symbolic links";
  case EMFILE:
  case ENFILE:
    return std::string("too many files are open") + (error == EMFILE ? " in this program" : " on this system") +
           "; raise the limit of open files";
  case ENOMEM: return "there is not enough memory";
  default: return SystemError(error);
  }
}

} // namespace torotare::save
