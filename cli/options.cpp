#include "cli/options.h"

#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/volume_tables.h"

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
    "  --pdf FILE        write the calibration certificate as an A4 PDF: figures,\n"
    "                    cross-section, calibration curve and the whole table\n"
    "  --serial TEXT     the tank's serial number, shown in the title\n"
    "  --fill-limit PCT  the fill limit the certificate and curve mark, and the\n"
    "                    product line's summary reports (default 80)\n"
    "  --plot FILE       write the calibration curve alone: FILE.png (1600x1000\n"
    "                    pixels) or FILE.svg\n"
    "  --help            show this help\n"
    "  --version         show the version\n"
    "\n"
    "The tank maker's numbers (one of these in place of the tare table):\n"
    "  --volume-at MM    litres held at that level\n"
    "  --level-for LITRES  level in mm, to 0.01 mm, at which the tank holds LITRES\n"
    "  --level-for-percent PCT  level in mm, to 0.01 mm, at PCT % (0 to 100) of the\n"
    "                    total volume; 80 is the filling limit of an LPG tank\n"
    "  --volume-step LITRES  the table by volume: the level at 0, LITRES, 2 x LITRES,\n"
    "                    ... litres and at the total; works with --format and --output\n"
    "  --gauge N         a level sender's table: N + 1 levels (N from 1 to 1000) at\n"
    "                    equal steps of the height, with the volume's percentage;\n"
    "                    works with --format\n"
    "\n"
    "Product line:\n"
    "  --batch FILE      compute every model of a CSV file (columns model, outer,\n"
    "                    inner, height, wall; optional shape, fullness, step) and\n"
    "                    print one summary line per model: its inputs, total\n"
    "                    litres, and the level and litres at the filling limit;\n"
    "                    with --output, a workbook of the summary and one sheet\n"
    "                    per model; with --pdf, one certificate per model, the\n"
    "                    model's name as its serial\n"
    "\n"
    "Examples:\n"
    "  torotare-table --outer 650 --total          total litres of a wider tank\n"
    "  torotare-table --volume-at 100              litres held at 100 mm\n"
    "  torotare-table --level-for 20               level at which 20 litres stand\n"
    "  torotare-table --level-for-percent 80       level of the 80 % filling limit\n"
    "  torotare-table --volume-step 5 --output dipstick.xlsx\n"
    "                                              a dip stick marked every 5 litres\n"
    "  torotare-table --gauge 20 --format csv      a level sender's 21 points\n"
    "  torotare-table --pdf tank.pdf --serial \"TK-650/42\"\n"
    "                                              the certificate of tank TK-650/42\n"
    "  torotare-table --height 1200 --pdf tank.pdf --fill-limit 85\n"
    "                                              a taller tank, filled to 85 %\n"
    "  torotare-table --plot curve.png             the calibration curve as a picture\n"
    "  torotare-table --plot curve.svg --fill-limit 85\n"
    "                                              the same as a drawing, 85 % marked\n"
    "  torotare-table --batch models.csv --format csv > summary.csv\n"
    "                                              a product line's summary, where\n"
    "                                              models.csv reads:\n"
    "                                              model,outer,inner,height,wall\n"
    "                                              T-600,600,160,202,2.5\n"
    "  torotare-table --batch models.csv --output line.xlsx --pdf line.pdf\n"
    "                                              its workbook and certificates\n";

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

int GaugeDivisions(std::string_view text) {
  const auto value = WholeNumber(text);
  if (!value || *value < 1 || *value > MaxGaugeDivisions)
    throw EUsageError("--gauge takes a whole number of steps from 1 to " + std::to_string(MaxGaugeDivisions) +
                      ", not '" + std::string(text) + "'");
  return *value;
}

} // namespace

TOptions ParseOptions(std::span<const std::string_view> args, std::string_view decimalSeparator) {
  TOptions options;
  options.Inputs = DefaultTankInputs(decimalSeparator);
  std::string_view oneTankOption; // the first option that describes one tank, which --batch replaces
  bool stepGiven = false;
  std::string requestName; // the option that set options.Request, or --total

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
      // A word that starts with "--" is the next option, not this one's value;
      // a negative number such as "-1" still is a value.
      if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
        throw EUsageError("option " + std::string(name) + " needs a value");
      return args[++i];
    };
    // One question per run: the tare table, its total or one of the requests.
    auto request = [&](TVolumeRequest kind) {
      if (!requestName.empty() && requestName != name)
        throw EUsageError(requestName + " and " + std::string(name) + " cannot be given together");
      requestName = name;
      options.Request = kind;
    };
    auto flag = [&](bool& target) {
      if (inlineValue)
        throw EUsageError("option " + std::string(name) + " takes no value");
      target = true;
    };

    if (name == "--outer" || name == "--inner" || name == "--height" || name == "--wall" || name == "--shape" ||
        name == "--fullness" || name == "--step" || name == "--total" || name == "--section" ||
        name == "--volume-at" || name == "--level-for" || name == "--level-for-percent" || name == "--volume-step" ||
        name == "--gauge" || name == "--serial" || name == "--plot")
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
      stepGiven = true;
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
      request(TVolumeRequest::None);
    } else if (name == "--volume-at" || name == "--level-for" || name == "--level-for-percent" ||
               name == "--volume-step") {
      request(name == "--volume-at"     ? TVolumeRequest::VolumeAt
              : name == "--level-for"   ? TVolumeRequest::LevelFor
              : name == "--volume-step" ? TVolumeRequest::VolumeStep
                                        : TVolumeRequest::LevelForPercent);
      options.RequestText = value();
    } else if (name == "--gauge") {
      request(TVolumeRequest::Gauge);
      options.GaugeDivisions = GaugeDivisions(value());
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
    } else if (name == "--pdf") {
      options.PdfPath = value();
      if (options.PdfPath.empty())
        throw EUsageError("--pdf needs a file name");
    } else if (name == "--serial") {
      options.Serial = value();
    } else if (name == "--fill-limit") {
      options.FillLimitText = value();
    } else if (name == "--plot") {
      options.PlotPath = value();
      if (options.PlotPath.empty())
        throw EUsageError("--plot needs a file name");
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
  const bool tableByVolume =
      options.Request == TVolumeRequest::VolumeStep || options.Request == TVolumeRequest::Gauge;
  if (stepGiven && tableByVolume)
    throw EUsageError("--step is the tare table's level step: it does not apply to " + requestName);
  if (!options.WorkbookPath.empty() && options.Request != TVolumeRequest::None &&
      options.Request != TVolumeRequest::VolumeStep)
    throw EUsageError("--output exports a table, by level or by volume: it does not apply to " + requestName);
  if (!options.ScaleText.empty() && options.SectionPath.empty())
    throw EUsageError("--scale applies to the picture: give --section FILE too");
  if (!options.BatchPath.empty() && !oneTankOption.empty())
    throw EUsageError(std::string(oneTankOption) + " is for a single tank: --batch takes every model from its file");
  if (!options.Serial.empty() && options.PdfPath.empty() && options.PlotPath.empty())
    throw EUsageError("--serial applies to the certificate and the curve: give --pdf or --plot FILE too");
  // With --batch the fill limit is the summary's; a single tank shows it only on the certificate and curve.
  if (options.BatchPath.empty() && !options.FillLimitText.empty() && options.PdfPath.empty() &&
      options.PlotPath.empty())
    throw EUsageError("--fill-limit applies to the certificate and the curve: give --pdf or --plot FILE too");
  return options;
}

double FillLimitPercentOf(const TOptions& options, std::string_view decimalSeparator) {
  if (options.FillLimitText.empty())
    return FillLimitPercent;
  const auto percent = static_cast<double>(StrToFloat(options.FillLimitText, std::string(decimalSeparator)));
  if (!(percent >= 0 && percent <= 100))
    throw EUsageError("--fill-limit takes a percentage from 0 to 100, not '" + options.FillLimitText + "'");
  return percent;
}

} // namespace torotare::cli
