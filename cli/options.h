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
#include "run/run.h"
#include "run/run_check.h"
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

using run::TQuestion;

// The command line, read once: every number as a number. The run itself
// (run/run.h) holds what the window gives as well; the rest is the command
// line's own: where its files go and how it prints.
struct TOptions : run::TRun {
  tables::TOutputFormat OutputFormat = tables::TOutputFormat::Table; // --format
  line::TLineWorkbookLayout WorkbookLayout = line::TLineWorkbookLayout::SheetPerModel; // --workbook-layout
  std::string SectionPath;       // --section: the cross-section picture
  double SectionScale = 3;       // --scale: pixels per mm, as the window starts
  std::string WorkbookPath;      // --output: the table, or a product line, as a workbook
  std::string PdfPath;           // --pdf: the calibration certificate(s)
  std::string PlotPath;          // --plot: the calibration curve alone, .png or .svg
  std::string BatchPath;         // --batch: a product-line file; "-" for standard input
  std::string DialPath;          // --dial: the float gauge's dial, .png or .svg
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
                             TLevelStep TOptions::*, std::optional<TSenderOhms> TOptions::*>;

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
// order the window reads them, naming their field; see BlamedField). The
// run's numbers are read and shown in `numbers`, the user's notation.
TOptions ParseOptions(std::span<const std::string_view> args, const TNumberFormat& numbers);

// A run's conflict (run/run_check.h) as the command line says it, naming its
// options.
std::string RefusalText(const run::TRefusal& refusal);

// --product's value: "propane", "butane" or "mix:P", P the propane's mass
// percentage from 0 to 100 in the user's notation; nothing for anything else.
std::optional<TLpgProduct> ParseProduct(std::string_view text, const TNumberFormat& numbers);

// The text of --help, made from OptionTable().
std::string UsageText();

} // namespace torotare::cli
