// torotare-table: the tare table of a toroidal tank on the command line.

#include "cli/options.h"
#include "cli/table_writer.h"
#include "main/user_locale.h"
#include "model/errors.h"
#include "model/tank_inputs.h"

#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

namespace {

using namespace torotare;

constexpr const char* ProgramName = "torotare-table";

int Fail(const char* message, int status) {
  std::fprintf(stderr, "%s: %s\n", ProgramName, message);
  return status;
}

int Run(int argc, char** argv) {
  const std::string separator = UserDecimalSeparator();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const cli::TOptions options = cli::ParseOptions(args, separator);

  if (options.Help) {
    std::fputs(cli::UsageText, stdout);
    return 0;
  }
  if (options.Version) {
    std::printf("%s %s\n", ProgramName, TOROTARE_VERSION);
    return 0;
  }

  const TCavityProfile profile = ProfileFromInputs(options.Inputs, separator);
  if (options.TotalOnly)
    cli::WriteTotal(stdout, profile, options.LevelStepMm, separator);
  else
    cli::WriteTareTable(stdout, profile, options.LevelStepMm, options.Format, separator);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const cli::EUsageError& e) {
    return Fail(e.what(), 2);
  } catch (const Exception& e) {
    return Fail(e.what(), 1);
  } catch (const std::bad_alloc&) {
    return Fail("not enough memory", 1);
  } catch (const std::exception& e) {
    return Fail(e.what(), 1);
  }
}
