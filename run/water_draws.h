#pragma once

// A water-draw file as a run reads it: once for each change of its path or
// of its content, however many runs are made meanwhile (the window makes one
// at every keystroke in a field), and its fit once for each file, tank and
// limit. A change is seen on the file's identity and times (stat), which
// open nothing.

#include "line/water_draw_file.h"
#include "model/profile.h"
#include "model/water_draw.h"

#include <sys/stat.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace torotare::run {

class TWaterDrawFiles {
public:
  // The file at `path`, its numbers in the notation of `numbers`; "-" is
  // standard input, read the first time only. Raises as
  // line::ReadWaterDrawPath, the same failure again while the file stays as
  // it was.
  const line::TWaterDrawFile& Read(const std::string& path, const TNumberFormat& numbers);

  // line::FitWaterDrawFile of that file to `profile`. Raises what reading
  // and fitting raise.
  const TWaterDrawFit& Fit(const std::string& path, const TNumberFormat& numbers, const TCavityProfile& profile,
                           double maxDeviationPercent);

private:
  struct TIdentity {
    std::string Path;
    TNumberFormat Numbers;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    timespec Changed{};
    bool operator==(const TIdentity& other) const;
  };
  static std::optional<TIdentity> IdentityOf(const std::string& path, const TNumberFormat& numbers);

  std::optional<TIdentity> ReadFrom; // the file Read last took its content from
  std::optional<line::TWaterDrawFile> File;
  std::exception_ptr ReadFailure;

  struct TFitOf {
    TCavityProfile Profile;
    double MaxDeviationPercent = 0;
  };
  std::optional<TFitOf> FittedFor; // with the file above
  std::optional<TWaterDrawFit> Fitted;
  std::exception_ptr FitFailure;
};

} // namespace torotare::run
