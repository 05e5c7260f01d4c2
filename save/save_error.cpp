#include "save/save_error.h"

#include <cerrno>
#include <system_error>

namespace torotare::save {

std::string WriteErrorMessage(const std::string& path, int error) {
  const std::string quoted = "\"" + path + "\"";
  switch (error) {
  case ENOSPC:
  case EDQUOT:
    return "There is not enough space on the disk to save " + quoted + ". Free some space or choose another folder.";
  case ENAMETOOLONG: return "The file name " + quoted + " is too long. Choose a shorter name.";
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
  default:
    return "The file " + quoted + " could not be saved: " + std::generic_category().message(error) +
           ". Check the disk and try again.";
  }
}

} // namespace torotare::save
