#include "run/water_draws.h"

#include <iostream>

namespace torotare::run {

namespace {

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

} // namespace

bool TWaterDrawFiles::TIdentity::operator==(const TIdentity& other) const {
  return Path == other.Path && Numbers.DecimalSeparator == other.Numbers.DecimalSeparator && Device == other.Device && Inode == other.Inode &&
         Size == other.Size && SameTime(Modified, other.Modified) && SameTime(Changed, other.Changed);
}

std::optional<TWaterDrawFiles::TIdentity> TWaterDrawFiles::IdentityOf(const std::string& path,
                                                                       const TNumberFormat& numbers) {
  TIdentity identity{path, numbers};
  // Standard input is what it was when first read.
  if (path == "-")
    return identity;
  struct stat status {};
  // A file that is not there is read again each time: the reading says why.
  if (::stat(path.c_str(), &status) != 0)
    return std::nullopt;
  identity.Device = status.st_dev;
  identity.Inode = status.st_ino;
  identity.Size = status.st_size;
  identity.Modified = status.st_mtim;
  identity.Changed = status.st_ctim;
  return identity;
}

const line::TWaterDrawFile& TWaterDrawFiles::Read(const std::string& path, const TNumberFormat& numbers) {
  const std::optional<TIdentity> identity = IdentityOf(path, numbers);
  if (!identity || !ReadFrom || !(*identity == *ReadFrom)) {
    ReadFrom = identity;
    File.reset();
    ReadFailure = nullptr;
    FittedFor.reset();
    try {
      File = path == "-" ? line::ReadWaterDrawFile(std::cin, "standard input", numbers)
                         : line::ReadWaterDrawPath(path, numbers);
    } catch (...) {
      ReadFailure = std::current_exception();
    }
  }
  if (ReadFailure)
    std::rethrow_exception(ReadFailure);
  return *File;
}

const TWaterDrawFit& TWaterDrawFiles::Fit(const std::string& path, const TNumberFormat& numbers,
                                          const TCavityProfile& profile, double maxDeviationPercent) {
  const line::TWaterDrawFile& file = Read(path, numbers);
  if (!FittedFor || !(FittedFor->Profile == profile) || FittedFor->MaxDeviationPercent != maxDeviationPercent) {
    FittedFor = TFitOf{profile, maxDeviationPercent};
    Fitted.reset();
    FitFailure = nullptr;
    try {
      Fitted = line::FitWaterDrawFile(profile, file, maxDeviationPercent);
    } catch (...) {
      FitFailure = std::current_exception();
    }
  }
  if (FitFailure)
    std::rethrow_exception(FitFailure);
  return *Fitted;
}

} // namespace torotare::run
