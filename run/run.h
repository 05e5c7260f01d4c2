#pragma once

// One run of the program, described once for both of its faces: the command
// line fills it from its options (cli/options.cpp, whose table points into
// it), the window from its fields and settings (tools/run_settings.cpp,
// whose keys point into it). What it makes of the run is built once, by
// TAssembly (run/assembly.h), and every table, picture and certificate is
// made from that. See run/README.md for how to add to it.
//
// Lengths in mm, volumes in litres, angles in degrees, temperatures in °C,
// whatever unit they were typed in; an empty optional is a value not given,
// which takes its default where one is used.

#include "model/float_gauge.h"
#include "model/lpg_density.h"
#include "model/mounting.h"
#include "model/number_format.h"
#include "model/shell_expansion.h"
#include "model/tank.h"
#include "model/uncertainty.h"
#include "model/units.h"
#include "tables/point_formats.h"

#include <optional>
#include <string>

namespace torotare::run {

// The one answer or table the command line prints in place of the tare
// table; the window's tools make several.
enum class TQuestion {
  TareTable,
  Total,           // the table's total alone
  VolumeAt,        // the litres held at a level
  LevelFor,        // the level that holds a volume
  LevelForPercent, // the level at a share of the total
  VolumeStep,      // the table by volume
  Gauge,           // a level sender's table at equal steps
  Points,          // a level sender's best points
  ProductLine,     // every model of a product-line file
  StopValve,       // where the stop valve really stops, tilted either way
  FloatGauge,      // the float-arm gauge's table and dial
};

// What a run is asked to make, apart from what is merely set: a float arm
// or a stop height kept in the settings asks for no table and no page.
struct TAsked {
  bool Certificate = false;
  bool FloatTable = false;     // printed, shown or saved
  bool StopValveTable = false; // printed, shown or saved
  bool FloatPages = false;     // of the certificate: the float gauge, its dial and its table
  bool StopValvePage = false;  // of the certificate: the real fill limit
};

struct TRun {
  // The tank, and how its numbers are read and shown.
  TTank Tank = DefaultTank();
  TNumberFormat Numbers;
  TLevelStep Step;                      // of the tare table, in the length unit's quanta

  // What is asked, and the numbers the question gives.
  TQuestion Question = TQuestion::TareTable;
  TAsked Asked;
  long double RequestNumber = 0;        // the mm, litres or per cent of a one-number question
  long double VolumeStepLitres = 10;    // the table by volume's step
  int GaugeDivisions = 4;               // the level sender's table: steps of the height
  int PointCount = 9;                   // a level sender's best points
  std::optional<tables::TPointFormat> PointsFormat; // none: the table with its worst error

  // The certificate's.
  std::string Serial;                   // none when empty
  double FillLimitPercent = torotare::FillLimitPercent;

  // The liquid: a column of kg, the mass at the fill limit.
  std::optional<double> DensityKgPerL;  // typed, or the product's at TemperatureC
  std::string ProductName;              // as typed: propane, butane, mix:P
  std::optional<TLpgProduct> Product;

  // The calibration: the tolerances, the shell's temperature, a water draw.
  double TolOuterMm = 0, TolInnerMm = 0, TolHeightMm = 0, TolWallMm = 0; // ± limits; 0: exact
  std::optional<double> TemperatureC;          // of the tank and its contents; none: the reference
  std::optional<double> ReferenceTemperatureC; // none: 20 °C
  std::optional<double> ShellExpansionPerK;    // none: carbon steel's 12e-6
  std::string WaterDrawPath;                   // none when empty; "-" is standard input
  std::optional<double> MaxDeviationPercent;   // none: 0.4

  // The tank as mounted and gauged (model/TILT.md).
  std::optional<double> TiltDeg;       // none: the level tank
  double TiltTowardDeg = 0;            // the low side's azimuth from the gauge
  std::optional<double> GaugeRadiusMm; // none: the middle of the ring's width
  std::optional<double> StopHeightMm;  // none: the level tank's fill-limit level
  int TiltRangeDeg = 10;               // the stop valve's table, −range … +range
  std::optional<double> FloatPivotMm;  // none: mid-height at the gauge
  std::optional<double> FloatArmMm;    // none: no float
  double FloatStepDeg = DefaultFloatStepDeg;
  std::optional<TSenderOhms> SenderOhms;

  // The same, in the model's own terms.
  TTolerances Tolerances() const;
  void SetTolerances(const TTolerances& tolerances);
  TShellExpansion Shell() const;
  double MaxDeviation() const;
  // None without a tilt; a tilt of 0 is a mounting, read at its gauge.
  std::optional<TMounting> Mounting() const;
  // The command line's rule: units other than mm and litres, a column of
  // mass or one of uncertainty head the table's sheet with its columns;
  // without them the tare table is saved as the window exports its grid.
  bool PlainTable() const;
};

} // namespace torotare::run
