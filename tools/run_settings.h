#pragma once

// What the tools keep of a run between their windows and between runs of
// the program: the run's settings (run/run.h) as the user's settings
// (~/.config/torotare/torotare.conf) hold them, one key for each, declared
// once in SettingKeys(). The tank is the form's; what a tool asks is its own.

#include "run/run.h"
#include "run/water_draws.h"

#include <QObject>

#include <memory>
#include <span>
#include <string_view>
#include <variant>

class QSettings;

namespace torotare::tools {

// A choice of a closed set, stored as its index.
struct TChoiceKey {
  int Count;
  int (*Get)(const run::TRun& run);
  void (*Set)(run::TRun& run, int index);
};

// Where a key's value goes in the run. An optional's key is removed from the
// store while it is empty; the sender's two ends are two keys.
using TKeyTarget =
    std::variant<std::string run::TRun::*, double run::TRun::*, int run::TRun::*, std::optional<double> run::TRun::*,
                 std::optional<TSenderOhms> run::TRun::*, TChoiceKey>;

struct TSettingKey {
  std::string_view Key{};       // "certificate/tolOuter"
  TKeyTarget Target{};
  std::string_view SecondKey{}; // the other end of a pair
  bool ZeroIsNone = false;      // a stored 0 is a value not given (the tilt of a level tank)
};

// Every key, as the program has always named them.
std::span<const TSettingKey> SettingKeys();

// The settings as `store` keeps them, over `defaults`; a value missing or
// unreadable there keeps its default, so that a file of another version
// never fails.
run::TRun ReadRunSettings(const QSettings& store, run::TRun defaults = {});
void WriteRunSettings(QSettings& store, const run::TRun& run);

// Whether two runs' settings are the same, key by key.
bool SameSettings(const run::TRun& a, const run::TRun& b);

// The one copy of the settings that the tools share, kept in the user's
// settings between runs, and the water-draw files every tool's runs read
// through, so that a file is read once for each change of it.
class TRunStore final : public QObject {
  Q_OBJECT

public:
  explicit TRunStore(TNumberFormat numbers, QObject* parent = nullptr);

  // The settings, read and shown in the user's notation.
  const run::TRun& Settings() const { return Current; }
  // Keeps `settings` and tells every tool, when they differ from the present ones.
  void Set(const run::TRun& settings);

  const std::shared_ptr<run::TWaterDrawFiles>& WaterDraws() const { return Files; }

signals:
  void Changed(const torotare::run::TRun& settings);

private:
  run::TRun Current;
  std::shared_ptr<run::TWaterDrawFiles> Files = std::make_shared<run::TWaterDrawFiles>();
};

} // namespace torotare::tools
