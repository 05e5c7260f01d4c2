#pragma once

#include "model/errors.h"
#include "model/profile.h"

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
// in mm above the cavity's floor, and the litres poured in up to then.
struct TWaterDrawPoint {
  double LevelMm = 0;
  double Litres = 0;
};

// The litres of a point whose water was weighed in air: the balance's
// kilograms up to then, the water's temperature at that reading (see
// LitresOfWaterWeighedInAir). Raises EWaterDraw, with no point (the reader
// knows its line), blaming Kilograms for a negative mass or one that is not
// a number and Temperature for a temperature outside 0 to 100 °C.
double WeighedLitres(double kilograms, double temperatureC);

inline constexpr double DefaultMaxDeviationPercent = 0.4;

// A point that holds less than a millilitre, the table's resolution (such as
// the empty tank's first reading, 0 litres at 0 mm), is listed with its
// fitted litres but takes no part in the fit and has no percentage: its
// level is not a liquid's surface, and a percentage of nearly nothing would
// judge the reading's resolution rather than the table.
inline constexpr double MinUsableLitres = 0.001;

struct TWaterDrawResidual {
  double LevelMm = 0;
  double MeasuredLitres = 0;
  double FittedLitres = 0;   // K·V(level + δ)
  double ResidualLitres = 0; // measured − fitted
  // Of the measured litres; none for a point below MinUsableLitres.
  std::optional<double> ResidualPercent;
};

struct TWaterDrawFit {
  double VolumeFactor = 1; // K
  // δ, mm: the level above the cavity's floor is the gauge's reading + δ
  // (positive when the gauge reads low).
  double ZeroOffsetMm = 0;
  std::size_t UsedPoints = 0;
  std::vector<TWaterDrawResidual> Points; // every point, in the order given
  double LargestDeviationPercent = 0;     // the largest |ResidualPercent|
  std::size_t LargestDeviationPoint = 0;  // its index in Points
  double MaxDeviationPercent = DefaultMaxDeviationPercent;
  bool Passes = true; // LargestDeviationPercent ≤ MaxDeviationPercent
};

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

// K·V(level + δ) in mm³: the volume a fitted tank holds at a level as the
// gauge reads it, clamped as VolumeAtLevel clamps.
double FittedVolumeMm3(const TCavityProfile& profile, double volumeFactor, double zeroOffsetMm, double levelMm);

} // namespace torotare
