#pragma once

// torotare-table's command line, declared once: each option is one entry of
// OptionTable(), with its name, value, help, allowed values, what it applies
// to and where its value goes. That table drives the parser, the refusals of
// options that do not go together, and --help (from which the manual page and
// the bash completion are made).
//
// Written here rather than with CLI11: the program's messages, exit statuses
// and --help layout are fixed by its users' scripts and tests, and CLI11
// words its own; the few lines of matching below cost less than re-wording
// every CLI11 failure, and the refusal of options that apply to nothing asked
// (OutputsOf) has no counterpart there.

#include "line/line_workbook.h"
#include "tables/text_output.h"
#include "tables/value_rules.h"
#include "model/errors.h"
#include "model/field_blame.h"
#include "model/fill_level.h"
#include "model/float_gauge.h"
#include "model/lpg_density.h"
#include "model/tank.h"
#include "model/tare_table.h"
#include "model/units.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace torotare::cli {

// A command line that cannot be understood: exit status 2.
class EUsageError : public Exception {
public:
  using Exception::Exception;
};

// The one question a run answers: the tare table, unless an option asks
// another.
enum class TQuestion {
  TareTable,
  Total,           // --total: the table's total alone
  VolumeAt,        // --volume-at MM: the litres held at a level
  LevelFor,        // --level-for LITRES: the level that holds a volume
  LevelForPercent, // --level-for-percent PCT: the level at a share of the total
  VolumeStep,      // --volume-step LITRES: the table by volume
  Gauge,           // --gauge N: the level sender's table
  Points,          // --points N: a level sender's N best points
  ProductLine,     // --batch FILE: every model of a product-line file
  StopValve,       // --tilt-range DEG: where the stop valve really stops, tilted either way
  FloatGauge,      // --float-arm MM: the float-arm gauge's table and dial
};

// The command line, read once: every number as a number.
struct TOptions {
  TTank Tank = DefaultTank();    // in mm, whatever unit the lengths were typed in
  TUnits Units;                  // --length-unit, --volume-unit: of every length and volume typed and shown
  TLevelStep Step;               // --step, in the length unit's quanta
  int LevelStepMm = DefaultLevelStepMm; // the same step in whole mm, where it is one (not in inches)
  tables::TOutputFormat Format = tables::TOutputFormat::Table;
  line::TLineWorkbookLayout WorkbookLayout = line::TLineWorkbookLayout::SheetPerModel; // --workbook-layout
  TQuestion Question = TQuestion::TareTable;
  long double RequestNumber = 0; // the mm, litres or per cent the question gives
  int GaugeDivisions = 0;        // --gauge N
  int PointCount = 0;            // --points N
  std::string PointsFormat;      // --points-format: csv, victron, esphome, node-red, json; empty for csv
  std::optional<double> DensityKgPerL; // --density, or the product's at --temperature: adds a column of kg
  std::string Product;           // --product: propane, butane or mix:P, as typed
  std::optional<double> TemperatureC; // --temperature: of the tank and its contents, °C
  std::string SectionPath;       // --section: the cross-section picture
  double SectionScale = 3;       // --scale: pixels per mm, as the window starts
  std::string WorkbookPath;      // --output: the table, or a product line, as a workbook
  std::string PdfPath;           // --pdf: the calibration certificate(s)
  std::string Serial;            // --serial: the tank's serial number on the certificate and curve
  double FillLimitPercent = torotare::FillLimitPercent;
  std::string PlotPath;          // --plot: the calibration curve alone, .png or .svg
  std::string BatchPath;         // --batch: a product-line file; "-" for standard input
  // --tol-outer, --tol-inner, --tol-height, --tol-wall: ± limits in mm of the
  // dimensions; any of them gives the tare tables their uncertainty
  double TolOuterMm = 0, TolInnerMm = 0, TolHeightMm = 0, TolWallMm = 0;
  std::optional<double> ReferenceTemperatureC; // --reference-temperature; unset: 20 °C
  std::optional<double> ShellExpansionPerK;    // --shell-expansion; unset: carbon steel's 12e-6
  std::string WaterDrawPath;                   // --water-draw: a measured fill; "-" for standard input
  std::optional<double> MaxDeviationPercent;   // --max-deviation; unset: 0.4
  // The tank as mounted and gauged (model/TILT.md).
  std::optional<double> TiltDeg;       // --tilt: none, the level tank
  double TiltTowardDeg = 0;            // --tilt-toward: the low side's azimuth from the gauge
  std::optional<double> GaugeRadiusMm; // --gauge-at: none, the middle of the ring's width
  std::optional<double> StopHeightMm;  // --stop-height: none, the level tank's fill-limit level
  int TiltRangeDeg = 0;                // --tilt-range
  std::optional<double> FloatPivotMm;  // --float-pivot: none, mid-height at the gauge
  double FloatArmMm = 0;               // --float-arm
  double FloatStepDeg = DefaultFloatStepDeg; // --float-step
  std::optional<std::pair<double, double>> SenderOhms; // --sender-ohms A:B
  std::string DialPath;                // --dial: the float gauge's dial, .png or .svg
  bool Help = false;
  bool Version = false;
};

// What a run writes, one bit each. Every option applies to some of these,
// and a command line is refused when one of its options applies to nothing
// the run writes: no option is silently ignored.
enum TOutput : unsigned {
  PrintedTareTable = 1u << 0,
  PrintedTotal = 1u << 1,
  PrintedValue = 1u << 2, // one number: --volume-at, --level-for, --level-for-percent
  PrintedVolumeTable = 1u << 3,
  PrintedGaugeTable = 1u << 4,
  PrintedPoints = 1u << 13,
  PrintedSummary = 1u << 5, // a product line's summary
  TareWorkbook = 1u << 6,
  VolumeWorkbook = 1u << 7,
  LineWorkbook = 1u << 8,
  Certificate = 1u << 9,
  LineCertificates = 1u << 10,
  Curve = 1u << 11,
  Section = 1u << 12,
  PrintedStopValveTable = 1u << 14,
  StopValveWorkbook = 1u << 15,
  StopValvePage = 1u << 16, // of the certificate
  PrintedFloatTable = 1u << 17,
  FloatPage = 1u << 18,     // of the certificate
  Dial = 1u << 19,
  // Not a thing written: the tank is tilted (--tilt), for the options that
  // say how.
  Tilted = 1u << 20,
  PrintedFitReport = 1u << 21, // a water draw's fit, in place of the printed tare table
};
using TOutputs = unsigned;

inline constexpr TOutputs LineOutputs = PrintedSummary | LineWorkbook | LineCertificates;
inline constexpr TOutputs StopValveOutputs = PrintedStopValveTable | StopValveWorkbook | StopValvePage;
inline constexpr TOutputs FloatOutputs = PrintedFloatTable | FloatPage | Dial;
inline constexpr TOutputs OneTankOutputs = PrintedTareTable | PrintedTotal | PrintedValue | PrintedVolumeTable |
                                           PrintedGaugeTable | PrintedPoints | TareWorkbook | VolumeWorkbook |
                                           Certificate | Curve | Section | StopValveOutputs | FloatOutputs |
                                           PrintedFitReport;

// What the question and the files named in `options` make the run write.
TOutputs OutputsOf(const TOptions& options);

// How an option's value is read.
enum class TValueKind {
  Switch, // no value
  Number, // in the user's notation, inside Rule's range; a text that does not read is bad input (status 1)
  Whole,  // digits, inside Rule's range
  Choice, // one of Choices
  Text,   // any text
  File,   // a file name, not empty; with Extensions, ending in one of them (any case)
  NumberPair, // two Numbers, A:B, each inside Rule's range
};

enum class THelpGroup { Tank, Output, Question, Mounting, ProductLine, Calibration };

// What a Number option's value measures: a length is typed in --length-unit
// and stored in mm, a volume typed in --volume-unit and stored in litres,
// whichever of the options comes first on the command line. Options that
// declare it convert, so that a length added anywhere follows the unit.
enum class TMeasure { None, Length, Volume };

struct TChoice {
  std::string_view Word;
  std::string_view Note; // shown in brackets after the word in --help; may be empty
  TOutputs AlsoAppliesTo = 0; // what the option applies to beyond its own AppliesTo when this is chosen
};

// Where a choice goes: the setter is handed the index of the word chosen.
struct TChooser {
  void (*Set)(TOptions& options, std::size_t choice);
};

// Where a value goes: a field of the options, or one of the tank's inputs
// (read together, once the command line is understood, as the window reads
// its fields).
// A TLevelStep target takes --step: whole mm in mm, tenths of a cm, hundredths
// of an inch.
using TTarget = std::variant<std::monostate, TTankField, bool TOptions::*, int TOptions::*, double TOptions::*,
                             long double TOptions::*, std::optional<double> TOptions::*, std::string TOptions::*, TChooser,
                             TLevelStep TOptions::*, std::optional<std::pair<double, double>> TOptions::*>;

struct TOptionEntry {
  std::string_view Name{};      // "--outer"
  std::string_view ValueName{}; // "MM" in --help; empty for a switch
  THelpGroup Group{};
  std::string_view Help{};      // one line of --help, wrapped there; its range and default follow it
  std::string_view Default{}; // as --help shows it
  TValueKind Kind = TValueKind::Switch;
  tables::TValueRule Rule{};          // Number and Whole: what the value is and its range
  std::span<const TChoice> Choices{};
  std::span<const std::string_view> Extensions{};
  std::optional<TQuestion> Asks{}; // the question the option asks, if it asks one
  TTarget Target{};
  TOutputs AppliesTo = 0;     // what it writes or changes; 0 for --help and --version, which end the run
  std::string_view Scope{};   // what it is for, where a refusal explains it: "applies to the picture"
  std::string_view Alias{};   // another spelling, not shown
  bool Reads = false;         // a File the run reads, not one it writes
  TMeasure Measure = TMeasure::None; // a Number typed in a unit of the command line's choice
};

// Every option, in the order --help lists them.
std::span<const TOptionEntry> OptionTable();

// Reads the arguments after the program's name. Raises EUsageError for a
// command line that cannot be understood: an unknown option, a missing value,
// a value outside its option's range, options that do not go together. Then,
// the command line understood, a number that does not read raises the
// EConvertError of the window's fields (the tank's four lengths first, in the
// order the window reads them, naming their field; see BlamedField).
TOptions ParseOptions(std::span<const std::string_view> args, std::string_view decimalSeparator);

// --product's value: "propane", "butane" or "mix:P", P the propane's mass
// percentage from 0 to 100 in the user's notation; nothing for anything else.
std::optional<TLpgProduct> ParseProduct(std::string_view text, std::string_view decimalSeparator);

// The text of --help, made from OptionTable().
std::string UsageText();

} // namespace torotare::cli
