#include "cli/options.h"

#include "model/lpg_density.h"
#include "model/number_text.h"
#include "model/stop_valve.h"
#include "model/sender_points.h"
#include "model/tank.h"
#include "model/tank_inputs.h"
#include "model/tilted_volume.h"
#include "model/volume_tables.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <vector>

namespace torotare::cli {

namespace {

// JSON answers a question of one number too, with the tank it is about.
constexpr TChoice FormatChoices[] = {
    {"table", "tab-separated, default"}, {"csv", ""}, {"json", "also for one number", PrintedTotal | PrintedValue}};
// In the order of TLengthUnit and TVolumeUnit.
constexpr TChoice LengthUnitChoices[] = {{"mm", "default"}, {"cm", ""}, {"in", "25.4 mm"}};
constexpr TChoice VolumeUnitChoices[] = {
    {"l", "litres, default"}, {"m3", ""}, {"usgal", "US gallons, 3.785411784 l"}, {"impgal", "4.54609 l"}};
constexpr std::string_view PictureExtensions[] = {".png", ".svg"};
// In the order of line::TLineWorkbookLayout.
constexpr TChoice LayoutChoices[] = {{"per-model", "a sheet per model, default"},
                                     {"long", "every table in one long sheet of model, row, litres and level (mm)"}};

constexpr TOutputs TareTables = PrintedTareTable | TareWorkbook | Certificate;
// The tables that take a column of mass.
constexpr TOutputs MassTables = PrintedTareTable | PrintedVolumeTable | PrintedGaugeTable | TareWorkbook |
                                VolumeWorkbook | Certificate;
// In the order of tables::TPointFormat.
constexpr TChoice PointFormatChoices[] = {{"csv", "default"}, {"victron", ""}, {"esphome", ""}, {"node-red", ""},
                                          {"json", ""}};
constexpr TOutputs PrintedTables = PrintedTareTable | PrintedVolumeTable | PrintedGaugeTable | PrintedSummary |
                                   PrintedFitReport | PrintedStopValveTable | PrintedFloatTable;
// Everything computed from the tank's volumes: not the cross-section.
constexpr TOutputs Volumes = OneTankOutputs & ~Section;
// A level sender's points are chosen on the drawing's cavity alone: the
// shell's temperature and a water draw's fit do not reach them.
constexpr TOutputs CalibratedVolumes = Volumes & ~PrintedPoints;
constexpr tables::TValueRule TemperatureRule{"a temperature in °C", {-273.15L, {}}};
// What a product line may be given: its own outputs, and the mounting it
// applies to every model.
constexpr TOutputs ForLines = LineOutputs | Tilted;
// What reads the tank through its volume curve, and so answers for it tilted.
constexpr TOutputs CurveOutputs = PrintedTareTable | PrintedTotal | PrintedValue | PrintedVolumeTable |
                                  PrintedGaugeTable | TareWorkbook | VolumeWorkbook | Certificate | Curve |
                                  FloatOutputs | LineOutputs;

using enum THelpGroup;
using enum TValueKind;

// The options, one entry each. Adding an option is adding an entry here and
// the field its value goes to.
constexpr TOptionEntry Table[] = {
    {.Name = "--outer", .ValueName = "MM", .Group = Tank, .Help = "outer diameter", .Default = "600",
     .Kind = Number, .Target = TTankField::OuterDiameter, .AppliesTo = OneTankOutputs},
    {.Name = "--inner", .ValueName = "MM", .Group = Tank, .Help = "inner diameter, of the central hole",
     .Default = "160", .Kind = Number, .Target = TTankField::InnerDiameter,
     .AppliesTo = OneTankOutputs},
    {.Name = "--height", .ValueName = "MM", .Group = Tank, .Help = "overall height", .Default = "202",
     .Kind = Number, .Target = TTankField::OverallHeight, .AppliesTo = OneTankOutputs},
    {.Name = "--wall", .ValueName = "MM", .Group = Tank, .Help = "wall thickness", .Default = "2.5",
     .Kind = Number, .Target = TTankField::WallThickness, .AppliesTo = OneTankOutputs},
    {.Name = "--shape", .ValueName = "POS", .Group = Tank, .Help = "corner shape slider", .Default = "77",
     .Kind = Whole, .Rule = tables::SliderPositionRule, .Target = TTankField::Shape, .AppliesTo = OneTankOutputs},
    {.Name = "--fullness", .ValueName = "POS", .Group = Tank, .Help = "corner fullness slider", .Default = "80",
     .Kind = Whole, .Rule = tables::SliderPositionRule, .Target = TTankField::Fullness, .AppliesTo = OneTankOutputs},

    {.Name = "--length-unit", .ValueName = "UNIT", .Group = Tank,
     .Help = "of every length typed and shown: the tank, steps, levels", .Kind = Choice,
     .Choices = LengthUnitChoices,
     .Target = TChooser{[](TOptions& o, std::size_t i) { o.Numbers.Units.Length = static_cast<TLengthUnit>(i); }},
     .AppliesTo = OneTankOutputs},
    {.Name = "--volume-unit", .ValueName = "UNIT", .Group = Tank,
     .Help = "of every volume typed and shown, rounded to 0.001 of it", .Kind = Choice,
     .Choices = VolumeUnitChoices,
     .Target = TChooser{[](TOptions& o, std::size_t i) { o.Numbers.Units.Volume = static_cast<TVolumeUnit>(i); }},
     .AppliesTo = OneTankOutputs & ~Section, .Scope = "is the unit of the volumes shown"},

    {.Name = "--step", .ValueName = "MM", .Group = Output,
     .Help = "level step of the tare table, in whole mm (0.1 cm, 0.01 in with --length-unit; default 0.5 cm, "
             "0.25 in)",
     .Default = "5", .Kind = Whole, .Rule = tables::LevelStepRule, .Target = &TOptions::Step,
     .AppliesTo = TareTables | PrintedTotal, .Scope = "is the tare table's level step"},
    {.Name = "--format", .ValueName = "FORMAT", .Group = Output, .Help = "for a table printed on standard output",
     .Kind = Choice, .Choices = FormatChoices,
     .Target = TChooser{[](TOptions& o, std::size_t i) { o.OutputFormat = static_cast<tables::TOutputFormat>(i); }},
     .AppliesTo = PrintedTables,
     .Scope = "sets how a table is printed"},
    {.Name = "--total", .Group = Output, .Help = "print only the total volume in litres",
     .Asks = TQuestion::Total, .AppliesTo = PrintedTotal},
    {.Name = "--section", .ValueName = "FILE", .Group = Output,
     .Help = "write the cavity's cross-section as a 1920x1080 PNG picture", .Kind = File,
     .Target = &TOptions::SectionPath, .AppliesTo = Section},
    {.Name = "--scale", .ValueName = "S", .Group = Output, .Help = "pixels per mm of that picture", .Default = "3",
     .Kind = Number, .Rule = {"a number of pixels per mm", {0.01L, 1000}}, .Target = &TOptions::SectionScale,
     .AppliesTo = Section, .Scope = "applies to the picture"},
    {.Name = "--output", .ValueName = "FILE", .Group = Output,
     .Help = "export the table to a workbook: .xlsx, or .xls otherwise", .Kind = File,
     .Target = &TOptions::WorkbookPath, .AppliesTo = TareWorkbook | VolumeWorkbook | LineWorkbook | StopValveWorkbook,
     .Scope = "exports a table by level, by volume or of the stop valve"},
    {.Name = "--pdf", .ValueName = "FILE", .Group = Output,
     .Help = "write the calibration certificate as an A4 PDF: figures, cross-section, calibration curve and the "
             "whole tare table",
     .Kind = File, .Target = &TOptions::PdfPath, .AppliesTo = Certificate | LineCertificates,
     .Scope = "writes the certificate, which holds the tare table"},
    {.Name = "--serial", .ValueName = "TEXT", .Group = Output, .Help = "the tank's serial number, shown in the title: at most 100 characters, none of them a "
             "bidirectional control or another invisible formatting character",
     .Kind = Text, .Target = &TOptions::Serial, .AppliesTo = Certificate | Curve | Dial,
     .Scope = "applies to the certificate, the curve and the dial"},
    {.Name = "--fill-limit", .ValueName = "PCT", .Group = Output,
     .Help = "the fill limit the certificate and curve mark, and the product line's summary reports",
     .Default = "80", .Kind = Number, .Rule = {"a percentage", {0, 100}}, .Target = &TOptions::FillLimitPercent,
     .AppliesTo = Certificate | Curve | LineOutputs | StopValveOutputs | FloatOutputs,
     .Scope = "applies to the certificate, the curve, a product line's summary, the stop valve and the float's "
              "dial"},
    {.Name = "--plot", .ValueName = "FILE", .Group = Output,
     .Help = "write the calibration curve alone: FILE.png (1600x1000 pixels) or FILE.svg", .Kind = File,
     .Extensions = PictureExtensions, .Target = &TOptions::PlotPath, .AppliesTo = Curve},
    {.Name = "--density", .ValueName = "KG_PER_L", .Group = Output,
     .Help = "add a column of the liquid's mass in kg, and its mass at the fill limit to the certificate",
     .Kind = Number, .Rule = {"a density in kg/l", {0, {}}}, .Target = &TOptions::DensityKgPerL,
     .AppliesTo = MassTables, .Scope = "adds a column of mass to a table"},
    {.Name = "--product", .ValueName = "LPG", .Group = Output,
     .Help = "'propane', 'butane' or 'mix:P' (P % propane by mass): the density of the saturated liquid at "
             "--temperature, from -40 to 60 °C, for the column of mass; the certificate also gives the "
             "temperature at which a tank filled to the fill limit becomes full of liquid",
     .Kind = Text, .Target = &TOptions::ProductName, .AppliesTo = MassTables, .Scope = "adds a column of mass to a table"},
    {.Name = "--temperature", .ValueName = "C", .Group = Output,
     .Help = "temperature of the tank and its contents, °C: every volume is the shell's at C, V = V_ref x (1 + 3 "
             "x alpha x (C - reference)), and with --product the liquid's density is the product's at C",
     .Kind = Number, .Rule = TemperatureRule, .Target = &TOptions::TemperatureC, .AppliesTo = CalibratedVolumes,
     .Scope = "applies to the tank's volumes"},
    {.Name = "--help", .Group = Output, .Help = "show this help", .Target = &TOptions::Help, .Alias = "-h"},
    {.Name = "--version", .Group = Output, .Help = "show the version", .Target = &TOptions::Version},

    {.Name = "--volume-at", .ValueName = "MM", .Group = Question,
     .Help = "litres held at that level, up to the cavity's height", .Kind = Number,
     .Rule = {"a level in mm", {0, {}}}, .Asks = TQuestion::VolumeAt, .Target = &TOptions::RequestNumber,
     .AppliesTo = PrintedValue, .Measure = TMeasure::Length},
    {.Name = "--level-for", .ValueName = "LITRES", .Group = Question,
     .Help = "level in mm, to 0.01 mm, at which the tank holds LITRES", .Kind = Number,
     .Rule = {"a volume in litres", {0, {}}}, .Asks = TQuestion::LevelFor, .Target = &TOptions::RequestNumber,
     .AppliesTo = PrintedValue, .Measure = TMeasure::Volume},
    {.Name = "--level-for-percent", .ValueName = "PCT", .Group = Question,
     .Help = "level in mm, to 0.01 mm, at PCT % of the total volume; 80 is the filling limit of an LPG tank",
     .Kind = Number, .Rule = {"a percentage", {0, 100}}, .Asks = TQuestion::LevelForPercent,
     .Target = &TOptions::RequestNumber, .AppliesTo = PrintedValue},
    {.Name = "--volume-step", .ValueName = "LITRES", .Group = Question,
     .Help = "the table by volume: the level at 0, LITRES, 2 x LITRES, ... litres and at the total; works with "
             "--format and --output",
     .Kind = Number, .Rule = {"a step in litres", {0.001L, {}}}, .Asks = TQuestion::VolumeStep,
     .Target = &TOptions::VolumeStepLitres, .AppliesTo = PrintedVolumeTable | VolumeWorkbook,
     .Measure = TMeasure::Volume},
    {.Name = "--gauge", .ValueName = "N", .Group = Question,
     .Help = "a level sender's table: N + 1 levels at equal steps of the height, with the volume's percentage; "
             "steps of at least 0.01 mm; works with --format",
     .Kind = Whole, .Rule = {"a whole number of steps", {1, MaxGaugeDivisions}}, .Asks = TQuestion::Gauge,
     .Target = &TOptions::GaugeDivisions, .AppliesTo = PrintedGaugeTable},

    {.Name = "--points", .ValueName = "N", .Group = Question,
     .Help = "a level sender's N points (the first at 0, the last at the full height) whose straight lines "
             "stray least from the tank's volume, with that largest error; works with --points-format",
     .Kind = Whole, .Rule = {"a whole number of points", {MinSenderPoints, MaxSenderPoints}},
     .Asks = TQuestion::Points, .Target = &TOptions::PointCount, .AppliesTo = PrintedPoints},
    {.Name = "--points-format", .ValueName = "FORM", .Group = Question,
     .Help = "how --points are written: for Victron's custom tank shape, ESPHome's calibrate_linear, a "
             "node-red-contrib-tank-volume node",
     .Kind = Choice, .Choices = PointFormatChoices,
     .Target = TChooser{[](TOptions& o, std::size_t i) { o.PointsFormat = static_cast<tables::TPointFormat>(i); }},
     .AppliesTo = PrintedPoints, .Scope = "sets how the points are written"},

    {.Name = "--tilt", .ValueName = "DEG", .Group = Mounting,
     .Help = "the tank leans by DEG degrees: every table, lookup, certificate and curve answers for the tilted "
             "tank as its gauge reads it, and says the litres already held when the gauge reads 0 and those "
             "still missing when it reads the full height",
     .Kind = Number, .Rule = {"an angle in degrees", {0, MaxTiltDeg}}, .Target = &TOptions::TiltDeg,
     .AppliesTo = CurveOutputs, .Scope = "tilts the tank of a table, a lookup, the certificate or the curve"},
    {.Name = "--tilt-toward", .ValueName = "DEG", .Group = Mounting,
     .Help = "where the low side lies, in degrees of azimuth from the gauge: 0 the gauge is on the low side, "
             "180 on the high side",
     .Default = "0", .Kind = Number, .Rule = {"an azimuth in degrees", {-360, 360}},
     .Target = &TOptions::TiltTowardDeg, .AppliesTo = Tilted, .Scope = "says where the tilted tank's low side lies"},
    {.Name = "--gauge-at", .ValueName = "MM", .Group = Mounting,
     .Help = "the gauge's distance from the tank's axis, inside the ring", .Default = "mid-width of the ring",
     .Kind = Number, .Rule = {"a radius in mm", {0, {}}}, .Target = &TOptions::GaugeRadiusMm,
     .AppliesTo = Tilted | StopValveOutputs | FloatOutputs,
     .Scope = "places the gauge of a tilted tank, a stop valve or a float", .Measure = TMeasure::Length},
    {.Name = "--stop-height", .ValueName = "MM", .Group = Mounting,
     .Help = "the level at the gauge at which the stop valve closes",
     .Default = "the fill limit's level on the level tank", .Kind = Number, .Rule = {"a level in mm", {0, {}}},
     .Target = &TOptions::StopHeightMm, .AppliesTo = StopValveOutputs,
     .Scope = "sets where the stop valve closes", .Measure = TMeasure::Length},
    {.Name = "--tilt-range", .ValueName = "DEG", .Group = Mounting,
     .Help = "the real fill limit: the percentage of the total the tank holds when the liquid reaches the stop "
             "height at the gauge, for every whole degree of tilt from -DEG to +DEG and the low side toward "
             "0, 90 and 180 degrees, the worst case named on standard error; works with --format, --output and "
             "--pdf (a page of the certificate)",
     .Kind = Whole, .Rule = {"a whole number of degrees", {0, MaxTiltRangeDeg}}, .Asks = TQuestion::StopValve,
     .Target = &TOptions::TiltRangeDeg, .AppliesTo = StopValveOutputs},
    {.Name = "--float-pivot", .ValueName = "MM", .Group = Mounting,
     .Help = "the float arm's pivot: its height above the cavity's floor at the gauge", .Default = "mid-height",
     .Kind = Number, .Rule = {"a height in mm", {0, {}}}, .Target = &TOptions::FloatPivotMm,
     .AppliesTo = FloatOutputs, .Scope = "places the float gauge's pivot", .Measure = TMeasure::Length},
    {.Name = "--float-arm", .ValueName = "MM", .Group = Mounting,
     .Help = "the float gauge, its arm MM from the pivot to the float's centre, swinging in the vertical plane "
             "tangent to the ring at the gauge, 0 degrees straight down: the arm's angle against the float's "
             "height, the litres and the share of the total, every --float-step degrees, and on standard error "
             "the angles at which the dial shows 0, 1/4, 1/2, 3/4, full and the fill limit; works with --format, "
             "--dial and --pdf (a page of the certificate)",
     .Kind = Number, .Rule = {"a length in mm", {0.01L, {}}}, .Asks = TQuestion::FloatGauge,
     .Target = &TOptions::FloatArmMm, .AppliesTo = FloatOutputs, .Measure = TMeasure::Length},
    {.Name = "--float-step", .ValueName = "DEG", .Group = Mounting, .Help = "the float table's step of the arm's angle",
     .Default = "5", .Kind = Number, .Rule = {"an angle in degrees", {MinFloatStepDeg, MaxFloatStepDeg}},
     .Target = &TOptions::FloatStepDeg, .AppliesTo = PrintedFloatTable | FloatPage,
     .Scope = "is the float table's step"},
    {.Name = "--sender-ohms", .ValueName = "A:B", .Group = Mounting,
     .Help = "the float's resistive sender, A ohms at the arm's lowest angle to B at its highest, linear in the "
             "angle: a column of the float table",
     .Kind = NumberPair, .Rule = {"a resistance in ohms", {0, MaxSenderOhms}}, .Target = &TOptions::SenderOhms,
     .AppliesTo = PrintedFloatTable | FloatPage, .Scope = "adds the sender's resistance to the float table"},
    {.Name = "--dial", .ValueName = "FILE", .Group = Mounting,
     .Help = "draw the float gauge's dial face with its marks at their true angles: FILE.png (1000x1000 pixels) "
             "or FILE.svg",
     .Kind = File, .Extensions = PictureExtensions, .Target = &TOptions::DialPath, .AppliesTo = Dial,
     .Scope = "draws the float gauge's dial"},

    {.Name = "--batch", .ValueName = "FILE", .Group = ProductLine,
     .Help = "compute every model of a CSV file (- for standard input; columns model, outer, inner, height, "
             "wall; optional shape, fullness, step, and tol_outer, tol_inner, tol_height, tol_wall for the "
             "certificates) and print one summary line per model: its inputs, total "
             "litres, and the level and litres at the filling limit; with --output, a workbook of the summary "
             "and one sheet per model instead (or one long sheet, --workbook-layout long); with --pdf, one "
             "certificate per model as well, the model's name "
             "as its serial (so at most 100 characters, as --serial takes)",
     .Kind = File, .Asks = TQuestion::ProductLine, .Target = &TOptions::BatchPath, .AppliesTo = LineOutputs},
    {.Name = "--workbook-layout", .ValueName = "LAYOUT", .Group = ProductLine,
     .Help = "where a product line's workbook puts the models' tables after the summary; a workbook of a sheet "
             "per model opens slowly beyond some hundred models (LibreOffice needs a minute and 1.5 GB for "
             "1,000, Gnumeric 45 s and 0.9 GB for 10,000): choose 'long' for large lines, which goes on in "
             "\"Tare tables (2)\" when the format's rows run out",
     .Kind = Choice, .Choices = LayoutChoices,
     .Target = TChooser{[](TOptions& o, std::size_t i) { o.WorkbookLayout = static_cast<line::TLineWorkbookLayout>(i); }},
     .AppliesTo = LineWorkbook, .Scope = "lays out a product line's workbook"},

    {.Name = "--tol-outer", .ValueName = "MM", .Group = Calibration,
     .Help = "the outer diameter's tolerance, +/- MM; any tolerance adds the column of the expanded "
             "uncertainty, U (k = 2), to the tare table, its workbook and certificate, and gives the total its U "
             "and worst case; a product line's certificates take it where a model's tol_ cell is empty",
     .Default = "0", .Kind = Number, .Rule = tables::ToleranceRule, .Target = &TOptions::TolOuterMm,
     .AppliesTo = PrintedTareTable | PrintedTotal | TareWorkbook | Certificate | LineCertificates,
     .Scope = "gives the tare table and its total their uncertainty", .Measure = TMeasure::Length},
    {.Name = "--tol-inner", .ValueName = "MM", .Group = Calibration, .Help = "the inner diameter's tolerance",
     .Default = "0", .Kind = Number, .Rule = tables::ToleranceRule, .Target = &TOptions::TolInnerMm,
     .AppliesTo = PrintedTareTable | PrintedTotal | TareWorkbook | Certificate | LineCertificates,
     .Scope = "gives the tare table and its total their uncertainty", .Measure = TMeasure::Length},
    {.Name = "--tol-height", .ValueName = "MM", .Group = Calibration, .Help = "the overall height's tolerance",
     .Default = "0", .Kind = Number, .Rule = tables::ToleranceRule, .Target = &TOptions::TolHeightMm,
     .AppliesTo = PrintedTareTable | PrintedTotal | TareWorkbook | Certificate | LineCertificates,
     .Scope = "gives the tare table and its total their uncertainty", .Measure = TMeasure::Length},
    {.Name = "--tol-wall", .ValueName = "MM", .Group = Calibration, .Help = "the wall thickness's tolerance",
     .Default = "0", .Kind = Number, .Rule = tables::ToleranceRule, .Target = &TOptions::TolWallMm,
     .AppliesTo = PrintedTareTable | PrintedTotal | TareWorkbook | Certificate | LineCertificates,
     .Scope = "gives the tare table and its total their uncertainty", .Measure = TMeasure::Length},
    {.Name = "--reference-temperature", .ValueName = "C", .Group = Calibration,
     .Help = "the temperature the tables are stated at, °C, stated on the certificate", .Default = "20",
     .Kind = Number, .Rule = TemperatureRule, .Target = &TOptions::ReferenceTemperatureC, .AppliesTo = CalibratedVolumes,
     .Scope = "applies to the tank's volumes"},
    {.Name = "--shell-expansion", .ValueName = "PER_K", .Group = Calibration,
     .Help = "alpha, the linear expansion of the shell per kelvin (carbon steel)", .Default = "12e-6",
     .Kind = Number, .Rule = {"an expansion coefficient per kelvin", {0, 1e-3L}},
     .Target = &TOptions::ShellExpansionPerK, .AppliesTo = CalibratedVolumes, .Scope = "applies to the tank's volumes"},
    {.Name = "--water-draw", .ValueName = "FILE", .Group = Calibration,
     .Help = "a measured water fill, CSV (- for standard input): columns level (mm, as the gauge reads it) and "
             "litres, or kg and temperature (°C) of water weighed in air, each what the tank holds at that "
             "reading; fits K and the gauge's zero offset (measured = K x V(level + offset)) and prints the fit "
             "in place of the tare table; the workbook, certificate and every answer are then the fitted tank's",
     .Kind = File, .Target = &TOptions::WaterDrawPath, .AppliesTo = CalibratedVolumes,
     .Scope = "fits the tank's volumes to a measured fill", .Reads = true},
    {.Name = "--max-deviation", .ValueName = "PCT", .Group = Calibration,
     .Help = "the largest deviation of a water draw's point from the fitted table that passes, % of the point's "
             "volume",
     .Default = "0.4", .Kind = Number, .Rule = {"a percentage", {0, 100}},
     .Target = &TOptions::MaxDeviationPercent, .AppliesTo = PrintedFitReport | Certificate,
     .Scope = "judges a water draw's fit, printed or on the certificate"},
};

const TOptionEntry* Find(std::string_view name) {
  for (const TOptionEntry& entry : Table)
    if (entry.Name == name || (!entry.Alias.empty() && entry.Alias == name))
      return &entry;
  return nullptr;
}

// A file the run writes, not one it reads.
bool WritesFile(const TOptionEntry& entry) { return entry.Kind == File && !entry.Asks && !entry.Reads; }

bool EndsWithAnyCase(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// "'a', 'b' or 'c'"; with each choice's note in --help.
std::string ChoiceWords(std::span<const TChoice> choices, bool withNotes) {
  std::string words;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i != 0)
      words += i + 1 == choices.size() ? " or " : ", ";
    words += "'" + std::string(choices[i].Word) + "'";
    if (withNotes && !choices[i].Note.empty())
      words += " (" + std::string(choices[i].Note) + ")";
  }
  return words;
}

// "--a, --b or --c FILE": the value's name once when they share it.
std::string OptionList(const std::vector<const TOptionEntry*>& entries) {
  const bool shared = std::all_of(entries.begin(), entries.end(), [&](const TOptionEntry* entry) {
    return entry->ValueName == entries.front()->ValueName;
  });
  std::string list;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i != 0)
      list += i + 1 == entries.size() ? " or " : ", ";
    list += entries[i]->Name;
    if ((!shared || i + 1 == entries.size()) && !entries[i]->ValueName.empty())
      list += " " + std::string(entries[i]->ValueName);
  }
  return list;
}

// What the question and the files ask for, apart from what the options set:
// the float's and the stop valve's tables only where their options ask them.
run::TAsked AskedOf(const TOptions& options) {
  const bool pdf = !options.PdfPath.empty();
  run::TAsked asked;
  asked.FloatTable = options.Question == TQuestion::FloatGauge;
  asked.StopValveTable = options.Question == TQuestion::StopValve;
  asked.FloatPages = asked.FloatTable && pdf;
  asked.StopValvePage = asked.StopValveTable && pdf;
  asked.Certificate = pdf && options.Question != TQuestion::ProductLine;
  return asked;
}

class TParser {
public:
  TParser(const TNumberFormat& numbers) : Format(numbers.DecimalSeparator), TankTexts(DefaultTankInputs(Format)) {
    Options.Numbers = Format;
  }

  TOptions Parse(std::span<const std::string_view> args);

private:
  void Store(const TOptionEntry& entry, std::string_view text);
  void Ask(const TOptionEntry& entry);
  void ResolveStep();
  void CheckCalibrationOptions() const;
  void CheckProduct();
  void ConvertMeasures();
  void ReadTankInUnit();
  void CheckEveryOptionApplies() const;
  std::string Refusal(const TOptionEntry& entry) const;
  void CheckFilesDiffer() const;
  bool IsGiven(const TOptionEntry& entry) const { return std::ranges::find(Given, &entry) != Given.end(); }

  const TNumberFormat Format; // the user's notation; the units are read with the options
  TOptions Options;
  TTankInputs TankTexts;                  // read together once the command line is understood
  std::vector<const TOptionEntry*> Given;  // in the order first given
  const TOptionEntry* Asker = nullptr;     // the option that asked the question, --batch aside
  std::exception_ptr Unreadable;          // the first other number that does not read
  std::optional<std::string_view> StepText; // --step, read once the length unit is known
  std::vector<std::pair<const TOptionEntry*, const TChoice*>> Chosen; // the last choice of each Choice option
  TOutputs AppliesTo(const TOptionEntry& entry) const;
};

TOutputs TParser::AppliesTo(const TOptionEntry& entry) const {
  TOutputs outputs = entry.AppliesTo;
  for (const auto& [option, choice] : Chosen)
    if (option == &entry)
      outputs |= choice->AlsoAppliesTo;
  return outputs;
}

TOptions TParser::Parse(std::span<const std::string_view> args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view name = args[i];
    std::optional<std::string_view> inlineValue;
    if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
      inlineValue = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const TOptionEntry* entry = Find(name);
    if (!entry)
      throw EUsageError("unknown option '" + std::string(name) + "' (try --help)");
    std::string_view value;
    if (entry->Kind == Switch) {
      if (inlineValue)
        throw EUsageError("option " + std::string(name) + " takes no value");
    } else if (inlineValue) {
      value = *inlineValue;
    } else {
      // A word that starts with "--" is the next option, not this one's value;
      // a negative number such as "-1" still is a value.
      if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
        throw EUsageError("option " + std::string(name) + " needs a value");
      value = args[++i];
    }
    // A second value would silently take the first one's place.
    if (IsGiven(*entry))
      throw EUsageError("option " + std::string(name) + " is given twice: give it once");
    Store(*entry, value);
    if (entry->Asks)
      Ask(*entry);
    Given.push_back(entry);
  }
  if (Options.Help || Options.Version)
    return Options;
  ResolveStep();
  Options.Asked = AskedOf(Options);
  CheckCalibrationOptions();
  CheckEveryOptionApplies();
  CheckFilesDiffer();
  CheckProduct();
  ReadTankInUnit();
  if (Unreadable)
    std::rethrow_exception(Unreadable);
  ConvertMeasures();
  return Options;
}

// The calibration's options that need another to apply to anything, refused
// naming it; then what the run cannot make together. A product line's
// refusals are left to the option table, which says that they are for a
// single tank.
void TParser::CheckCalibrationOptions() const {
  if (Options.Question == TQuestion::ProductLine)
    return;
  if (Options.ShellExpansionPerK && !Options.TemperatureC)
    throw EUsageError("--shell-expansion applies to the shell at another temperature: give --temperature too");
  if (Options.ReferenceTemperatureC && !Options.TemperatureC && Options.PdfPath.empty())
    throw EUsageError("--reference-temperature is the temperature the table is stated at: give --temperature or "
                      "--pdf FILE too");
  if (Options.MaxDeviationPercent && Options.WaterDrawPath.empty())
    throw EUsageError("--max-deviation judges a water draw's fit: give --water-draw FILE too");
  if (const std::optional<run::TRefusal> refusal = run::Refusal(Options))
    throw EUsageError(RefusalText(*refusal));
}

// The liquid's density: typed, or the product's at its temperature. Values
// the table of densities cannot take are usage errors, as a range is.
void TParser::CheckProduct() {
  const bool density = IsGiven(*Find("--density")), product = IsGiven(*Find("--product"));
  const bool temperature = IsGiven(*Find("--temperature"));
  if (density && product)
    throw EUsageError("--density and --product cannot be given together: the product's table gives the density");
  if (density && Options.DensityKgPerL && !(*Options.DensityKgPerL > 0))
    throw EUsageError("--density takes a density in kg/l of more than 0, not '" +
                      Format.Text(*Options.DensityKgPerL) + "'");
  if (!product)
    return;
  if (!temperature)
    throw EUsageError("--product needs --temperature C, the temperature of the liquid");
  if (!Options.TemperatureC)
    return; // a temperature that does not read: bad input, said below
  const std::optional<TLpgProduct> lpg = ParseProduct(Options.ProductName, Format);
  if (!lpg)
    throw EUsageError("--product is 'propane', 'butane' or 'mix:P' with P from 0 to 100 (% propane by mass), not '" +
                      Options.ProductName + "'");
  if (!(*Options.TemperatureC >= LpgTableMinCelsius && *Options.TemperatureC <= LpgTableMaxCelsius))
    throw EUsageError("--temperature takes a temperature in °C from -40 to 60 with --product, the range of the "
                      "table of densities, not '" + Format.Text(*Options.TemperatureC) + "'");
  Options.Product = lpg;
  Options.DensityKgPerL = LiquidDensity(*lpg, *Options.TemperatureC);
}

// The step's rule depends on the length unit, which may come after it.
void TParser::ResolveStep() {
  const TLengthUnit unit = Options.Numbers.Units.Length;
  if (!StepText) {
    Options.Step = DefaultLevelStep(unit);
    return;
  }
  const TOptionEntry& entry = *Find("--step");
  if (unit == TLengthUnit::Millimetre) {
    const std::optional<int> value = tables::ReadWhole(*StepText, entry.Rule, Format);
    if (!value)
      throw EUsageError(std::string(entry.Name) + " " + tables::TakesNot(entry.Rule, *StepText, Format));
    Options.Step = {unit, *value};
    return;
  }
  long double value = 0;
  try {
    value = Format.Read(*StepText);
  } catch (const EConvertError&) {
    if (!Unreadable)
      Unreadable = std::current_exception();
    return;
  }
  const tables::TValueRule rule = unit == TLengthUnit::Inch
                                     ? tables::TValueRule{"a whole number of hundredths of an inch", {0.01L, {}}}
                                     : tables::TValueRule{"a whole number of mm in cm", {0.1L, {}}};
  try {
    Options.Step = MakeLevelStep(value, unit);
  } catch (const EStepNotAllowed&) {
    throw EUsageError(std::string(entry.Name) + " " + tables::TakesNot(rule, *StepText, Format));
  }
}

// The tank's lengths in the length unit, read after the window's own read
// has blamed any text that is not a number.
// The lengths typed are in the length unit; those left out are the window's
// own tank, in mm.
void TParser::ReadTankInUnit() {
  Options.Tank = ReadTank(TankTexts, Format);
  const TLengthUnit unit = Options.Numbers.Units.Length;
  if (unit != TLengthUnit::Millimetre) {
    const auto mm = [&](std::string_view option, std::string_view text) {
      const long double value = Format.Read(text);
      return IsGiven(*Find(option)) ? LengthToMm(value, unit) : value;
    };
    Options.Tank = MakeTank(mm("--outer", TankTexts.OuterDiameter), mm("--inner", TankTexts.InnerDiameter),
                            mm("--height", TankTexts.OverallHeight), mm("--wall", TankTexts.WallThickness),
                            TankTexts.ShapePosition, TankTexts.FullnessPosition);
  }
  // Every output refuses a tank that is none, named by the options that make it so.
  if (const std::optional<TTankFault> fault = TankFault(Options.Tank)) {
    const auto shown = [&](TTankField field) {
      const std::string& text = field == TTankField::OuterDiameter   ? TankTexts.OuterDiameter
                                : field == TTankField::InnerDiameter ? TankTexts.InnerDiameter
                                : field == TTankField::OverallHeight ? TankTexts.OverallHeight
                                                                     : TankTexts.WallThickness;
      const auto entry = std::ranges::find_if(Table, [&](const TOptionEntry& e) {
        const auto* target = std::get_if<TTankField>(&e.Target);
        return target && *target == field;
      });
      return std::string(entry->Name) + " " + text;
    };
    std::string options = shown(fault->Field);
    if (fault->Kind == TTankFaultKind::InnerNotBelowOuter)
      options = shown(TTankField::OuterDiameter) + ", " + options;
    throw ENotATank(*fault, fault->What + " (" + options + ")");
  }
}

// Every length option in mm and every volume option in litres, from the
// units they were typed in. Nothing changes in mm and litres.
void TParser::ConvertMeasures() {
  for (const TOptionEntry* entry : Given) {
    if (entry->Measure == TMeasure::None)
      continue;
    const bool length = entry->Measure == TMeasure::Length;
    const TUnits& units = Options.Numbers.Units;
    if (length ? units.Length == TLengthUnit::Millimetre : units.Volume == TVolumeUnit::Litre)
      continue;
    const auto convert = [&](long double value) {
      return length ? LengthToMm(value, units.Length) : VolumeToMm3(value, units.Volume) / 1e6L;
    };
    std::visit(
        [&](auto target) {
          using T = decltype(target);
          if constexpr (std::is_same_v<T, double TOptions::*> || std::is_same_v<T, long double TOptions::*>) {
            Options.*target = static_cast<std::remove_reference_t<decltype(Options.*target)>>(convert(Options.*target));
          } else if constexpr (std::is_same_v<T, std::optional<double> TOptions::*>) {
            if (Options.*target)
              Options.*target = static_cast<double>(convert(*(Options.*target)));
          }
        },
        entry->Target);
  }
}

void TParser::Store(const TOptionEntry& entry, std::string_view text) {
  const std::string name(entry.Name);
  const auto refuse = [&] { throw EUsageError(name + " " + tables::TakesNot(entry.Rule, text, Format)); };
  std::visit(
      [&](auto target) {
        using T = decltype(target);
        if constexpr (std::is_same_v<T, std::monostate>) {
        } else if constexpr (std::is_same_v<T, bool TOptions::*>) {
          Options.*target = true;
        } else if constexpr (std::is_same_v<T, TTankField>) {
          switch (target) {
          case TTankField::OuterDiameter: TankTexts.OuterDiameter = text; break;
          case TTankField::InnerDiameter: TankTexts.InnerDiameter = text; break;
          case TTankField::OverallHeight: TankTexts.OverallHeight = text; break;
          case TTankField::WallThickness: TankTexts.WallThickness = text; break;
          case TTankField::Shape:
          case TTankField::Fullness: {
            const std::optional<int> position = tables::ReadWhole(text, entry.Rule, Format);
            if (!position)
              refuse();
            (target == TTankField::Shape ? TankTexts.ShapePosition : TankTexts.FullnessPosition) = *position;
            break;
          }
          }
        } else if constexpr (std::is_same_v<T, int TOptions::*>) {
          const std::optional<int> value = tables::ReadWhole(text, entry.Rule, Format);
          if (!value)
            refuse();
          Options.*target = *value;
        } else if constexpr (std::is_same_v<T, double TOptions::*> || std::is_same_v<T, long double TOptions::*> ||
                             std::is_same_v<T, std::optional<double> TOptions::*>) {
          long double value = 0;
          try {
            value = Format.Read(text);
          } catch (const EConvertError&) {
            // Bad input, not a bad command line: said once the command line is understood.
            if (!Unreadable)
              Unreadable = std::current_exception();
            return;
          }
          if (!entry.Rule.Range.Contains(value))
            refuse();
          if constexpr (std::is_same_v<T, std::optional<double> TOptions::*>)
            Options.*target = static_cast<double>(value);
          else
            Options.*target = static_cast<std::remove_reference_t<decltype(Options.*target)>>(value);
        } else if constexpr (std::is_same_v<T, std::optional<TSenderOhms> TOptions::*>) {
          const std::size_t colon = text.find(':');
          if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos)
            throw EUsageError(name + " takes two values, " + std::string(entry.ValueName) + ", not '" +
                              std::string(text) + "'");
          double values[2] = {};
          const std::string_view parts[2] = {text.substr(0, colon), text.substr(colon + 1)};
          for (int i = 0; i < 2; ++i) {
            long double value = 0;
            try {
              value = Format.Read(parts[i]);
            } catch (const EConvertError&) {
              if (!Unreadable)
                Unreadable = std::current_exception();
              return;
            }
            if (!entry.Rule.Range.Contains(value))
              throw EUsageError(name + " " + tables::TakesNot(entry.Rule, parts[i], Format));
            values[i] = static_cast<double>(value);
          }
          Options.*target = TSenderOhms{values[0], values[1]};
        } else if constexpr (std::is_same_v<T, TLevelStep TOptions::*>) {
          StepText = text;
        } else if constexpr (std::is_same_v<T, TChooser>) {
          const auto chosen = std::ranges::find(entry.Choices, text, &TChoice::Word);
          if (chosen == entry.Choices.end())
            throw EUsageError(name + " is " + ChoiceWords(entry.Choices, false) + ", not '" + std::string(text) + "'");
          target.Set(Options, static_cast<std::size_t>(chosen - entry.Choices.begin()));
          std::erase_if(Chosen, [&](const auto& c) { return c.first == &entry; });
          Chosen.emplace_back(&entry, &*chosen);
        } else if constexpr (std::is_same_v<T, std::string TOptions::*>) {
          if (entry.Kind == File && text.empty())
            throw EUsageError(name + " needs a file name");
          if (!entry.Extensions.empty() &&
              std::ranges::none_of(entry.Extensions, [&](std::string_view ending) { return EndsWithAnyCase(text, ending); })) {
            std::string endings;
            for (std::size_t i = 0; i < entry.Extensions.size(); ++i)
              endings += (i == 0 ? "" : i + 1 == entry.Extensions.size() ? " or " : ", ") + std::string(entry.Extensions[i]);
            throw EUsageError(name + " takes a file name ending in " + endings + ", not '" + std::string(text) + "'");
          }
          Options.*target = text;
        }
      },
      entry.Target);
}

// One question per run: the tare table, its total or one request. A product
// line replaces the single tank; what else is asked with it is refused as
// being for a single tank.
void TParser::Ask(const TOptionEntry& entry) {
  if (*entry.Asks == TQuestion::ProductLine) {
    Options.Question = TQuestion::ProductLine;
    return;
  }
  if (Asker && Asker != &entry)
    throw EUsageError(std::string(Asker->Name) + " and " + std::string(entry.Name) + " cannot be given together");
  Asker = &entry;
  if (Options.Question != TQuestion::ProductLine)
    Options.Question = *entry.Asks;
}

void TParser::CheckEveryOptionApplies() const {
  const TOutputs outputs = OutputsOf(Options);
  // A product line first refuses what is for a single tank: that says most.
  if (Options.Question == TQuestion::ProductLine)
    for (const TOptionEntry* entry : Given)
      if (entry->AppliesTo != 0 && (entry->AppliesTo & ForLines) == 0)
        throw EUsageError(Refusal(*entry));
  for (const TOptionEntry* entry : Given)
    if (entry->AppliesTo != 0 && (AppliesTo(*entry) & outputs) == 0)
      throw EUsageError(Refusal(*entry));
}

// Why `entry` applies to nothing the run writes, and what would make it apply.
std::string TParser::Refusal(const TOptionEntry& entry) const {
  const std::string name(entry.Name);
  if (Options.Question == TQuestion::ProductLine && (entry.AppliesTo & ForLines) == 0)
    return name + " is for a single tank: --batch takes every model from its file";
  const std::string what = name + " " + std::string(entry.Scope.empty() ? "does not apply here" : entry.Scope);

  // The question alone would have made use of it: a file took its place.
  TOptions alone = Options;
  for (const TOptionEntry& file : Table)
    if (WritesFile(file))
      alone.*std::get<std::string TOptions::*>(file.Target) = "";
  if (entry.AppliesTo & OutputsOf(alone))
    for (const TOptionEntry* given : Given)
      if (WritesFile(*given)) {
        TOptions with = alone;
        with.*std::get<std::string TOptions::*>(given->Target) = "x";
        if ((entry.AppliesTo & OutputsOf(with)) == 0)
          return what + ": it does not apply to " + std::string(given->Name);
      }
  if (Asker)
    return what + ": it does not apply to " + std::string(Asker->Name);

  // The options that would give it something to apply to: a file, a
  // question, or a setting that changes what is written (--tilt).
  std::vector<const TOptionEntry*> wanted;
  for (const TOptionEntry& other : Table)
    // A product line asks no other question.
    if ((WritesFile(other) || (other.Asks && Options.Question != TQuestion::ProductLine) ||
         (!other.Asks && std::holds_alternative<std::optional<double> TOptions::*>(other.Target))) &&
        !IsGiven(other)) {
      TOptions with = Options;
      if (other.Asks)
        with.Question = *other.Asks;
      if (const auto* path = std::get_if<std::string TOptions::*>(&other.Target))
        with.*(*path) = "x";
      if (const auto* number = std::get_if<std::optional<double> TOptions::*>(&other.Target))
        with.*(*number) = 0.0;
      if (entry.AppliesTo & OutputsOf(with))
        wanted.push_back(&other);
    }
  if (wanted.empty())
    return what + ": it does not apply to the tare table";
  return what + ": give " + OptionList(wanted) + " too";
}

// Two options writing one file would leave only the last; a product line's
// file written over would be lost.
void TParser::CheckFilesDiffer() const {
  namespace fs = std::filesystem;
  std::vector<std::pair<const TOptionEntry*, fs::path>> files;
  for (const TOptionEntry* entry : Given) {
    if (entry->Kind != File)
      continue;
    const std::string& path = Options.*std::get<std::string TOptions::*>(entry->Target);
    if ((entry->Asks || entry->Reads) && path == "-")
      continue; // standard input
    std::error_code error;
    fs::path normal = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error)
      normal = fs::path(path).lexically_normal();
    for (const auto& [other, otherPath] : files)
      if (otherPath == normal)
        throw EUsageError(std::string(other->Name) + " and " + std::string(entry->Name) + " name the same file '" +
                          path + "'");
    files.emplace_back(entry, normal);
  }
}

// Wraps `text` to `width` columns after a first line that starts at
// `column`, continuation lines indented to `indent`. A word that starts with
// '-' never begins a line: the help's readers take such a line for an option.
void AppendWrapped(std::string& out, std::size_t column, std::size_t indent, std::string_view text) {
  constexpr std::size_t Width = 79;
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string word(text.substr(at, end - at));
    if (!words.empty() && word.starts_with("-"))
      words.back() += " " + word;
    else
      words.push_back(std::move(word));
    at = end + 1;
  }
  bool first = true;
  for (const std::string& word : words) {
    if (!first && column + 1 + word.size() > Width) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    first = false;
  }
  out += '\n';
}

std::string HelpLine(const TOptionEntry& entry) {
  std::string text;
  if (!entry.Choices.empty())
    text = ChoiceWords(entry.Choices, true) + (entry.Help.empty() ? "" : ", ");
  text += entry.Help;
  std::string note = entry.Kind == Number || entry.Kind == Whole || entry.Kind == NumberPair
                         ? tables::RangeNote(entry.Rule.Range)
                         : "";
  if (!entry.Default.empty())
    note += (note.empty() ? "default " : ", default ") + std::string(entry.Default);
  if (!note.empty())
    text += " (" + note + ")";
  return text;
}

constexpr std::string_view GroupTitles[] = {
    "Tank (lengths in mm, or in --length-unit; your locale's decimal separator):",
    "Output:",
    "The tank maker's numbers (one of these in place of the tare table):",
    "The tank as mounted and gauged (angles in degrees; the geometry is below):",
    "Product line:",
    "Calibration:",
};

constexpr std::string_view HelpEnd =
    "\n"
    "Exit status:\n"
    "  0  the answer is printed and every file asked for is written\n"
    "  1  bad input: a number that does not read; a tank, request, product-line\n"
    "     or water-draw file the program cannot answer (a level above the\n"
    "     cavity, more litres than it holds, a cavity that holds nothing, a table\n"
    "     too long, gauge steps under 0.01 mm, a water draw's point outside the\n"
    "     cavity); or a file that cannot be read or written. One line on\n"
    "     standard error; no file is written and an existing file keeps its old\n"
    "     contents\n"
    "  2  a command line that cannot be understood: an unknown option, a missing\n"
    "     value, a value outside the range its option shows above, or an option\n"
    "     that does not apply to what is asked; a unit, product or temperature\n"
    "     the program does not know, or more points or digits than a level\n"
    "     sender's device takes\n"
    "\n"
    "Geometry of a tank as mounted:\n"
    "  The tank's axis of revolution is vertical when it stands level; the\n"
    "  cavity's floor is z = 0; a point is (r, phi, z), r its distance from the\n"
    "  axis, phi its azimuth. The gauge stands at radius --gauge-at and azimuth 0\n"
    "  and reads the level h: the height above z = 0, along the axis, at which\n"
    "  the liquid's surface crosses it. --tilt T leans the tank with its low side\n"
    "  at azimuth t (--tilt-toward); the surface stays horizontal, which in the\n"
    "  tank is the plane z = h + tan T * (r cos(phi - t) - r_g cos t), r_g the\n"
    "  gauge's radius: through h at the gauge, higher toward the low side. The\n"
    "  volume at a reading is the cavity below that plane, the integral over\n"
    "  (r, phi) of each column's wetted height: the level tank's at tilt 0, the\n"
    "  same total at any tilt. Tables keep the gauge's scale (0 to the height);\n"
    "  a lookup may name a reading below 0 or above the height, where a tilted\n"
    "  tank still fills. A float arm swings about its pivot on the gauge's\n"
    "  vertical, in the vertical plane tangent to the ring there, 0 degrees\n"
    "  straight down, positive toward growing azimuths; the float's centre sits\n"
    "  on the surface.\n"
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
    "  torotare-table --length-unit in --volume-unit usgal --step 0.5\n"
    "                                              in inches and US gallons\n"
    "  torotare-table --product mix:60 --temperature 15 --format json\n"
    "                                              with the kg of a propane-butane\n"
    "                                              mix, as JSON\n"
    "  torotare-table --points 9 --points-format esphome\n"
    "                                              9 best points for ESPHome\n"
    "  torotare-table --plot curve.png             the calibration curve, a picture\n"
    "  torotare-table --plot curve.svg --fill-limit 85\n"
    "                                              the same as a drawing, 85 %\n"
    "  torotare-table --batch models.csv --format csv > summary.csv\n"
    "                                              a product line's summary, where\n"
    "                                              models.csv reads:\n"
    "                                              model,outer,inner,height,wall\n"
    "                                              T-600,600,160,202,2.5\n"
    "  torotare-table --batch models.csv --output line.xlsx --pdf line.pdf\n"
    "                                              its workbook and certificates\n"
    "  torotare-table --tol-outer 1 --tol-height 1 --tol-wall 0.2 --pdf tank.pdf\n"
    "                                              the certificate with each\n"
    "                                              row's uncertainty (k = 2)\n"
    "  torotare-table --water-draw draw.csv --pdf tank.pdf\n"
    "                                              a water draw's fit printed,\n"
    "                                              the fitted tank's certificate\n"
    "  some-export | torotare-table --batch - --pdf line.pdf\n"
    "                                              certificates of a line read from\n"
    "                                              a pipe, its summary printed\n"
    "  torotare-table --tilt 5 --tilt-toward 180  the tare table of a tank leaning\n"
    "                                              5 degrees away from its gauge\n"
    "  torotare-table --tilt 5 --level-for-percent 80\n"
    "                                              where the gauge reads 80 % then\n"
    "  torotare-table --tilt-range 10 --pdf valve.pdf\n"
    "                                              where an 80 % stop valve really\n"
    "                                              stops, tilted up to 10 degrees\n"
    "  torotare-table --float-arm 95 --float-pivot 98.5 --dial dial.svg\n"
    "                                              a float gauge's table and dial\n"
    "  torotare-table --float-arm 95 --sender-ohms 0:180 --format csv\n"
    "                                              with its sender's resistance\n";

} // namespace

std::string RefusalText(const run::TRefusal& refusal) {
  using run::TConflict;
  switch (refusal.Conflict) {
  case TConflict::WaterDrawWithTilt:
    return "--water-draw and --tilt cannot be given together: the water draw fits the tank as it stood level, its "
           "zero offset that of the laboratory's gauge";
  case TConflict::DrawnTableWithTemperature:
  case TConflict::DrawnTableWithWaterDraw:
    return std::string(refusal.Conflict == TConflict::DrawnTableWithTemperature ? "--temperature" : "--water-draw") +
           " and " +
           (refusal.Table == run::TDrawnTable::Float ? "--float-arm cannot be given together: the float gauge's"
                                                     : "--tilt-range cannot be given together: the stop valve's") +
           " table holds the litres of the tank as drawn";
  case TConflict::ToleranceWithWaterDraw: {
    const char* option = refusal.Tolerance == TTankField::InnerDiameter   ? "--tol-inner"
                         : refusal.Tolerance == TTankField::OverallHeight ? "--tol-height"
                         : refusal.Tolerance == TTankField::WallThickness ? "--tol-wall"
                                                                           : "--tol-outer";
    return std::string(option) +
           " and --water-draw cannot be given together: the water draw measures the tank whose dimensions the "
           "tolerances allow for";
  }
  }
  return {};
}

std::optional<TLpgProduct> ParseProduct(std::string_view text, const TNumberFormat& numbers) {
  if (text == "propane")
    return Propane;
  if (text == "butane")
    return Butane;
  if (!text.starts_with("mix:"))
    return std::nullopt;
  try {
    return MixtureWithPropanePercent(static_cast<double>(numbers.Read(text.substr(4))));
  } catch (const Exception&) {
    return std::nullopt;
  }
}

TOutputs OutputsOf(const TOptions& options) {
  const bool workbook = !options.WorkbookPath.empty(), pdf = !options.PdfPath.empty();
  const bool plot = !options.PlotPath.empty(), section = !options.SectionPath.empty();
  TOutputs outputs = 0;
  switch (options.Question) {
  case TQuestion::ProductLine:
    // The workbook holds the summary; the certificates come beside it.
    return TOutputs{workbook ? LineWorkbook : PrintedSummary} | TOutputs{pdf ? LineCertificates : 0u} |
           TOutputs{options.TiltDeg ? Tilted : 0u};
  case TQuestion::TareTable:
    // Files in place of the printed table, as the window saves its table; a
    // water draw's fit in place of it, files or not: the fit is the result.
    if (!options.WaterDrawPath.empty())
      outputs |= PrintedFitReport;
    else if (!workbook && !pdf && !plot && !section)
      outputs |= PrintedTareTable;
    if (workbook)
      outputs |= TareWorkbook;
    break;
  case TQuestion::Total:
    outputs |= PrintedTotal | TOutputs{workbook ? TareWorkbook : 0u};
    break;
  case TQuestion::VolumeAt:
  case TQuestion::LevelFor:
  case TQuestion::LevelForPercent:
    outputs |= PrintedValue;
    break;
  case TQuestion::VolumeStep:
    outputs |= workbook ? VolumeWorkbook : PrintedVolumeTable;
    break;
  case TQuestion::Gauge:
    outputs |= PrintedGaugeTable;
    break;
  case TQuestion::StopValve:
    outputs |= workbook ? StopValveWorkbook : PrintedStopValveTable;
    break;
  case TQuestion::FloatGauge:
    outputs |= PrintedFloatTable;
    break;
  case TQuestion::Points:
    outputs |= PrintedPoints;
    break;
  }
  // The certificate holds the tare table: another table asked for with it
  // would be in neither.
  if (pdf && options.Question != TQuestion::VolumeStep && options.Question != TQuestion::Gauge &&
      options.Question != TQuestion::Points)
    outputs |= Certificate;
  if (pdf && options.Question == TQuestion::StopValve)
    outputs |= StopValvePage;
  if (pdf && options.Question == TQuestion::FloatGauge)
    outputs |= FloatPage;
  if (!options.DialPath.empty() && options.Question == TQuestion::FloatGauge)
    outputs |= Dial;
  if (options.TiltDeg)
    outputs |= Tilted;
  if (plot)
    outputs |= Curve;
  if (section)
    outputs |= Section;
  return outputs;
}

std::span<const TOptionEntry> OptionTable() { return Table; }

TOptions ParseOptions(std::span<const std::string_view> args, const TNumberFormat& numbers) {
  return TParser(numbers).Parse(args);
}

std::string UsageText() {
  std::string text = "Usage: torotare-table [OPTION]...\n"
                     "Print the tare table of a toroidal tank: litres held at every level step.\n";
  constexpr std::size_t HelpColumn = 20;
  for (std::size_t group = 0; group < std::size(GroupTitles); ++group) {
    text += "\n" + std::string(GroupTitles[group]) + "\n";
    for (const TOptionEntry& entry : Table) {
      if (static_cast<std::size_t>(entry.Group) != group)
        continue;
      std::string left = "  " + std::string(entry.Name) + (entry.ValueName.empty() ? "" : " " + std::string(entry.ValueName));
      left += left.size() + 2 <= HelpColumn ? std::string(HelpColumn - left.size(), ' ') : "  ";
      text += left;
      AppendWrapped(text, left.size(), HelpColumn, HelpLine(entry));
    }
  }
  text += HelpEnd;
  return text;
}

} // namespace torotare::cli
