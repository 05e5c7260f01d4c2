#include "platform/open_files.h"

#include "model/errors.h"

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace torotare::platform {

int FreeFileDescriptors(int wanted) {
  std::vector<int> opened;
  for (int i = 0; i < wanted; ++i) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      break;
    opened.push_back(fd);
  }
  for (const int fd : opened)
    ::close(fd);
  return static_cast<int>(opened.size());
}

void CheckRoomToDraw() {
  const int free = FreeFileDescriptors(FilesToDraw);
  if (free >= FilesToDraw)
    return;
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  const rlim_t open = limit.rlim_cur - static_cast<rlim_t>(free);
  throw Exception("Too few files may be open to draw the text of the certificate or picture: the limit of open "
                  "files (ulimit -n) is " + std::to_string(limit.rlim_cur) + ", " + std::to_string(open) +
                  " are in use; raise the limit to at least " + std::to_string(open + FilesToDraw));
}

} // namespace torotare::platform
