// The command line: any arguments either parse or raise EUsageError or, for a
// number that does not read, EConvertError; the tank read gives a profile or
// an arithmetic error; a profile whose table is short enough is written out
// in full, as torotare-table would; and a tank maker's request on any
// profile ends in an answer or a refusal.

#include "cli/options.h"
#include "cli/answers.h"
#include "run/assembly.h"
#include "run/run_tables.h"
#include "run/table_files.h"
#include "model/sender_points.h"
#include "tables/table_writer.h"
#include "fuzz/fuzz_support.h"
#include "model/errors.h"
#include "model/fill_level.h"
#include "model/level_for_volume.h"
#include "model/number_text.h"
#include "model/setting_errors.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "model/volume_tables.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

using namespace torotare;

// Longer tables only repeat the rows' arithmetic at more levels.
constexpr std::int64_t MaxRowsWritten = 2000;

constexpr std::string_view Separators[] = {".", ",", "\xd9\xab"};

std::FILE* Discard() {
  static std::FILE* const sink = std::fopen("/dev/null", "w");
  return sink;
}

// The run's pieces, its water draw left out: the water-draw reader has a
// fuzzer of its own, and a path the fuzzer makes up ("-", a device) is no
// file to read here.
run::TAssembly Pieces(const cli::TOptions& options) {
  run::TRun run = options;
  run.WaterDrawPath.clear();
  return run::TAssembly(run);
}

// Refusals (a volume out of range, a cavity that holds nothing, a table too
// long or too fine) are answers too; a hang or a crash is not.
void AnswerRequest(const TCavityProfile& profile, const cli::TOptions& options) {
  try {
    const run::TAssembly pieces = Pieces(options);
    switch (options.Question) {
    case cli::TQuestion::Total:
      if (TareRowCount(profile.Height, options.Step) <= MaxRowsWritten)
        cli::PrintAnswer(Discard(), options, cli::AnswerOf(options, pieces), pieces);
      break;
    case cli::TQuestion::VolumeAt:
      (void)FillLevelAtLevel(profile, static_cast<double>(options.RequestNumber));
      break;
    case cli::TQuestion::LevelFor: {
      const double level = FillLevelForVolume(profile, static_cast<double>(options.RequestNumber * 1e6L)).LevelMm;
      torotare::fuzz::Require(level >= 0 && level <= RoundToHundredth(profile.Height), "a level outside the cavity");
      break;
    }
    case cli::TQuestion::LevelForPercent:
      (void)FillLevelAtPercent(profile, static_cast<double>(options.RequestNumber));
      break;
    case cli::TQuestion::VolumeStep:
    case cli::TQuestion::Gauge: {
      const run::TTableKind kind = *run::TableOf(options.Question);
      const tables::TTable table = run::EntryOf(kind).Make(pieces);
      if (table.RowCount <= MaxRowsWritten)
        run::WriteRunTable(Discard(), kind, table, pieces, options.OutputFormat);
      break;
    }
    case cli::TQuestion::Points:
      (void)OptimalSenderTable(profile, options.PointCount, options.Numbers.Units);
      break;
    case cli::TQuestion::TareTable:
    case cli::TQuestion::ProductLine:
      break;
    }
  } catch (const Exception&) {
  }
}

void Run(std::string_view separator, const std::vector<std::string_view>& args) {
  cli::TOptions options;
  try {
    options = cli::ParseOptions(args, separator);
  } catch (const cli::EUsageError&) {
    return;
  } catch (const EConvertError&) {
    return; // a number that does not read
  } catch (const ENotATank&) {
    return; // refused by every output
  } catch (const EMathError&) {
    return; // a tank beyond the double range, found while it was checked
  }
  torotare::fuzz::Require(!TankFault(options.Tank), "a tank that is none was taken");
  torotare::fuzz::Require(options.Step.Quanta >= 1, "a level step of no length was accepted");
  // Every option given applies to something the run writes.
  torotare::fuzz::Require(options.Help || options.Version || cli::OutputsOf(options) != 0, "a run that writes nothing");

  TCavityProfile profile;
  try {
    profile = ProfileOf(options.Tank);
  } catch (const EMathError&) {
    return;
  }

  if (options.Question != cli::TQuestion::TareTable) {
    AnswerRequest(profile, options);
    return;
  }
  if (TareRowCount(profile.Height, options.Step) > MaxRowsWritten)
    return;
  const run::TAssembly pieces = Pieces(options);
  try {
    (void)pieces.Calibration();
    (void)pieces.Uncertainty();
  } catch (const Exception&) {
    // A temperature or an expansion the shell's law refuses, tolerances the
    // tank cannot take: refused before any table, as the command line does.
    return;
  }
  try {
    run::WriteRunTable(Discard(), run::TTableKind::Tare, run::EntryOf(run::TTableKind::Tare).Make(pieces), pieces,
                       options.OutputFormat);
  } catch (const EMathError&) {
    // A volume beyond the double range, or beyond whole millilitres.
  } catch (const ESettingOutOfRange&) {
    // A gauge or a tilt the tank as mounted cannot take, refused as the command line refuses it.
  } catch (const EEmptyCavity&) {
    // A tank that holds nothing mounted, tilted or level.
  }
}

} // namespace

// The first byte picks the decimal separator; the rest are the arguments,
// separated by NUL bytes as in a process's argument block.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::string_view separator = Separators[data[0] % std::size(Separators)];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::vector<std::string_view> args;
  std::size_t start = 0;
  while (start <= rest.size() && !rest.empty()) {
    const std::size_t end = std::min(rest.find('\0', start), rest.size());
    args.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  Run(separator, args);
  return 0;
}
