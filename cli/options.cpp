#include "cli/options.h"

#include <charconv>
#include <optional>

namespace torotare::cli {

const char* const UsageText =
    "Usage: torotare-table [OPTION]...\n"
    "Print the tare table of a toroidal tank: litres held at every level step.\n"
    "\n"
    "Tank (lengths in mm, written with your locale's decimal separator):\n"
    "  --outer MM        outer diameter (default 600)\n"
    "  --inner MM        inner diameter, of the central hole (default 160)\n"
    "  --height MM       overall height (default 202)\n"
    "  --wall MM         wall thickness (default 2.5)\n"
    "  --shape POS       corner shape slider, 0 to 200 (default 77)\n"
    "  --fullness POS    corner fullness slider, 0 to 200 (default 80)\n"
    "\n"
    "Output:\n"
    "  --step MM         level step, a whole number of at least 1 (default 5)\n"
    "  --format FORMAT   'table' (tab-separated, default) or 'csv'\n"
    "  --total           print only the total volume in litres\n"
    "  --section FILE    write the cavity's cross-section as a 1920x1080 PNG picture\n"
    "  --scale S         pixels per mm of that picture (default 3)\n"
    "  --output FILE     export the table to a workbook: .xlsx, or .xls otherwise\n"
    "  --fill-limit PCT  the filling limit, in % of the total volume (default 80)\n"

    "  --help            show this help\n"
    "  --version         show the version\n"
    "\n"
    "Product line:\n"
    "  --batch FILE      compute every model of a CSV file (columns model, outer,\n"
    "                    inner, height, wall; optional shape, fullness, step) and\n"
    "                    print one summary line per model: its inputs, total\n"
    "                    litres, and the level and litres at the filling limit\n"
    "\n"
    "Example: torotare-table --batch models.csv --format csv > summary.csv\n"
    "  where models.csv reads:  model,outer,inner,height,wall\n"
    "                           T-600,600,160,202,2.5\n";

namespace {

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

int SliderPosition(std::string_view option, std::string_view text) {
  const auto value = WholeNumber(text);
  if (!value || *value < 0 || *value > SliderMaximum)
    throw EUsageError(std::string(option) + " takes a whole slider position from 0 to " +
                      std::to_string(SliderMaximum) + ", not '" + std::string(text) + "'");
  return *value;
}

} // namespace

TOptions ParseOptions(std::span<const std::string_view> args, std::string_view decimalSeparator) {
  TOptions options;
  options.Inputs = DefaultTankInputs(decimalSeparator);
  std::string_view oneTankOption; // the first option that describes one tank, which --batch replaces

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view name = args[i];
    std::optional<std::string_view> inlineValue;
    if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
      inlineValue = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    auto value = [&]() -> std::string_view {
      if (inlineValue)
        return *inlineValue;
      if (i + 1 >= args.size())
        throw EUsageError("option " + std::string(name) + " needs a value");
      return args[++i];
    };
    auto flag = [&](bool& target) {
      if (inlineValue)
        throw EUsageError("option " + std::string(name) + " takes no value");
      target = true;
    };

    if (name == "--outer" || name == "--inner" || name == "--height" || name == "--wall" || name == "--shape" ||
        name == "--fullness" || name == "--step" || name == "--total" || name == "--section")
      if (oneTankOption.empty())
        oneTankOption = name;

    if (name == "--outer") {
      options.Inputs.OuterDiameter = value();
    } else if (name == "--inner") {
      options.Inputs.InnerDiameter = value();
    } else if (name == "--height") {
      options.Inputs.OverallHeight = value();
    } else if (name == "--wall") {
      options.Inputs.WallThickness = value();
    } else if (name == "--shape") {
      options.Inputs.ShapePosition = SliderPosition(name, value());
    } else if (name == "--fullness") {
      options.Inputs.FullnessPosition = SliderPosition(name, value());
    } else if (name == "--step") {
      const std::string_view text = value();
      const auto step = WholeNumber(text);
      if (!step || *step < 1)
        throw EUsageError("--step takes a whole number of mm of at least 1, not '" + std::string(text) + "'");
      options.LevelStepMm = *step;
    } else if (name == "--format") {
      const std::string_view text = value();
      if (text == "table")
        options.Format = TOutputFormat::Table;
      else if (text == "csv")
        options.Format = TOutputFormat::Csv;
      else
        throw EUsageError("--format is 'table' or 'csv', not '" + std::string(text) + "'");
    } else if (name == "--total") {
      flag(options.TotalOnly);
    } else if (name == "--section") {
      options.SectionPath = value();
      if (options.SectionPath.empty())
        throw EUsageError("--section needs a file name");
    } else if (name == "--scale") {
      options.ScaleText = value();
    } else if (name == "--output") {
      options.WorkbookPath = value();
      if (options.WorkbookPath.empty())
        throw EUsageError("--output needs a file name");
    } else if (name == "--fill-limit") {
      options.FillLimitText = value();
    } else if (name == "--batch") {
      options.BatchPath = value();
      if (options.BatchPath.empty())
        throw EUsageError("--batch needs a file name");
    } else if (name == "--help" || name == "-h") {
      flag(options.Help);
    } else if (name == "--version") {
      flag(options.Version);
    } else {
      throw EUsageError("unknown option '" + std::string(name) + "' (try --help)");
    }
  }
  if (!options.ScaleText.empty() && options.SectionPath.empty())
    throw EUsageError("--scale applies to the picture: give --section FILE too");
  if (!options.BatchPath.empty() && !oneTankOption.empty())
    throw EUsageError(std::string(oneTankOption) + " is for a single tank: --batch takes every model from its file");
  if (!options.BatchPath.empty() && !options.WorkbookPath.empty())
    throw EUsageError("--batch prints its summary: it cannot be combined with --output");
  return options;
}

} // namespace torotare::cli
