#pragma once

#include "model/errors.h"
#include "model/profile.h"
#include "model/shell_expansion.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace torotare {

// The column of a water-draw file that a bad value is blamed on. Litres
// stands for the file's volume column, whether it holds litres or the
// litres of weighed kilograms.
enum class TWaterDrawColumn { Level, Litres, Kilograms, Temperature };

// A water draw the fit cannot use. Point is the point's index in the order
// given (from 0), where one point is to blame; the file's reader turns it
// and Column into "file:line: column 'level': " before the message.
class EWaterDraw : public ECalibrationInput {
public:
  EWaterDraw(std::string message, std::optional<std::size_t> point, std::optional<TWaterDrawColumn> column)
      : ECalibrationInput(std::move(message)), Point(point), Column(column) {}

  std::optional<std::size_t> Point;
  std::optional<TWaterDrawColumn> Column;
};

// One reading of a water draw: the level as the laboratory's gauge reads it,
// in mm above the cavity's floor, and the litres poured in up to then, the
// water's volume at its temperature then, which the shell shares. A point
// without a temperature has the draw's (TWaterDrawConditions).
struct TWaterDrawPoint {
  double LevelMm = 0;
  double Litres = 0;
  std::optional<double> TemperatureC = std::nullopt;
};

// The litres of a point whose water was weighed in air: the balance's
// kilograms up to then, the water's temperature at that reading (see
// LitresOfWaterWeighedInAir). Raises EWaterDraw, with no point (the reader
// knows its line), blaming Kilograms for a negative mass or one that is not
// a number and Temperature for a temperature outside 0 to 100 °C.
double WeighedLitres(double kilograms, double temperatureC, double airKgPerM3 = 1.2);

inline constexpr double DefaultMaxDeviationPercent = 0.4;

// A point that holds less than a millilitre, the table's resolution (such as
// the empty tank's first reading, 0 litres at 0 mm), is listed with its
// fitted litres but takes no part in the fit and has no percentage: its
// level is not a liquid's surface, and a percentage of nearly nothing would
// judge the reading's resolution rather than the table.
inline constexpr double MinUsableLitres = 0.001;

struct TWaterDrawResidual {
  double LevelMm = 0;
  double TemperatureC = 20;  // the water's, and the shell's, at the reading
  double MeasuredLitres = 0;
  double FittedLitres = 0;   // K·V(level + δ)·f(T): the fitted tank at the point's temperature
  double ResidualLitres = 0; // measured − fitted
  // Of the measured litres; none for a point below MinUsableLitres.
  std::optional<double> ResidualPercent;
};

struct TWaterDrawFit {
  // K: the tank at the reference temperature against the drawing's cavity,
  // the shell's expansion at the draw's temperatures taken out.
  double VolumeFactor = 1;
  // δ, mm: the level above the cavity's floor is the gauge's reading + δ
  // (positive when the gauge reads low).
  double ZeroOffsetMm = 0;
  std::size_t UsedPoints = 0;
  std::vector<TWaterDrawResidual> Points; // every point, in the order given
  double LargestDeviationPercent = 0;     // the largest |ResidualPercent|
  std::size_t LargestDeviationPoint = 0;  // its index in Points
  double MaxDeviationPercent = DefaultMaxDeviationPercent;
  bool Passes = true; // LargestDeviationPercent ≤ MaxDeviationPercent
  // 2 (K and δ), or 1 where δ cannot be told from K (see FitWaterDraw).
  std::size_t FittedParameters = 2;
  double ReferenceTemperatureC = 20; // the temperature K states the tank at
  // The draw's water: a litres draw's given temperature, or the range of the
  // points' own (weighed water); both the reference temperature by default.
  double LowestTemperatureC = 20, HighestTemperatureC = 20;
};

// What a water draw was made at: the pass band, the shell (its expansion
// and the reference temperature the fit reduces to), and the temperature of
// the water of the points that state none (a litres draw's).
struct TWaterDrawConditions {
  double MaxDeviationPercent = DefaultMaxDeviationPercent;
  TShellExpansion Shell;
  std::optional<double> DrawTemperatureC; // none: the reference temperature
};

// The temperature of `point`'s water under `conditions`.
double PointTemperatureC(const TWaterDrawPoint& point, const TWaterDrawConditions& conditions);

// Fits measured ≈ K·V(level + δ) by least squares over the usable points,
// the residuals in litres unweighted: K a factor on the computed volume (the
// real tank against the drawing), δ the gauge's zero offset. With one usable
// point, or usable points all at one level, δ cannot be told from K: K alone
// is fitted, δ = 0.
//
// For each δ the best K has a closed form, Σmv/Σv², so the fit is a search
// for δ alone: the sum of squares is sampled at 33 offsets across the widest
// range that keeps every usable point inside the cavity (δ from minus the
// lowest level to the height minus the highest), and Brent's minimisation
// (golden section with parabolic steps) refines the best sample within its
// two neighbouring intervals. No step leaves that bracket, so nothing can
// diverge; sampling first keeps it from settling in a local dip.
//
// Raises EWaterDraw, naming the point and column where one is to blame: no
// points; no usable point; a level outside the cavity (below 0 or above its
// height) or not a number; negative litres or not a number; litres that do
// not increase from one point to the next; a level that falls from one point
// to the next; usable points all at the floor (they hold nothing to scale).
// Raises ECalibrationInput for a maximum deviation below 0 or not a number,
// EEmptyCavity for a cavity that holds nothing, and EOverflow or EInvalidOp
// for volumes out of range.
TWaterDrawFit FitWaterDraw(const TCavityProfile& profile, std::span<const TWaterDrawPoint> points,
                           double maxDeviationPercent = DefaultMaxDeviationPercent);

// The same at the draw's temperatures: each point's litres are the cavity's
// at its water's temperature T, so they are reduced to the reference
// temperature by the shell's factor f(T) (ShellVolumeFactor: the gauge grows
// with the shell, the readings stand) before the fit, and the fitted litres
// are stated back at T, beside the measured ones. At the reference
// temperature f = 1 and this is the fit above, bit for bit. Raises as the
// fit above, ETemperatureOutOfRange (Draw) for a draw's temperature outside
// 0 to 100 °C (the water's range), and EWaterDraw naming the point and its
// Temperature column for a point's own temperature outside it.
TWaterDrawFit FitWaterDraw(const TCavityProfile& profile, std::span<const TWaterDrawPoint> points,
                           const TWaterDrawConditions& conditions);

// K·V(level + δ) in mm³: the volume a fitted tank holds at a level as the
// gauge reads it, clamped as VolumeAtLevel clamps.
double FittedVolumeMm3(const TCavityProfile& profile, double volumeFactor, double zeroOffsetMm, double levelMm);

} // namespace torotare
