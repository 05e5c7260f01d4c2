#pragma once

#include "model/draw_budget.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/profile.h"
#include "model/water_draw.h"

#include <array>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace torotare::line {

// A water-draw file that cannot be used, in one line as a product line's
// faults read: "FILE:LINE: column 'NAME': WHAT" (see FileLineMessage).
class EWaterDrawFileError : public Exception {
public:
  EWaterDrawFileError(std::string_view fileName, int lineNumber, std::string_view column, std::string_view what);
};

inline constexpr std::array<std::string_view, 6> WaterDrawColumnNames = {"level",       "litres",
                                                                         "kg",          "temperature",
                                                                         "increment",   "increment_kg"};

// A laboratory draws a tank in tens of steps, rarely hundreds; the fit and
// the certificate's pages of points grow with their number, so a file of
// millions is refused rather than worked through for minutes.
inline constexpr std::size_t MaxWaterDrawPoints = 10000;

// The points of a water draw as its file gives them, each with the line it
// stands on.
struct TWaterDrawFile {
  std::string FileName;
  // The draw as measured: the levels, the running totals (summed where the
  // file gives increments), the deliveries each sums, the temperatures.
  TDrawMeasurement Measurement;
  // Its points in litres, weighed water in air of 1.2 kg/m³ (DrawPoints),
  // in file order.
  std::vector<TWaterDrawPoint> Points;
  std::vector<int> LineNumbers; // of each point
  bool Weighed = false;         // kilograms and temperature, not litres
  std::string VolumeColumn = "litres"; // the column the volume came from
};

// Reads a water-draw file: CSV as a product-line file is read (TCsvRecords:
// a byte-order mark, ',' or ';', quotes, blank lines), numbers in the user's
// notation. The header names `level` (mm above the cavity's floor as the
// laboratory's gauge reads it) and one volume column: `litres` or `kg` (with
// `temperature`, °C, of water weighed in air), each what the tank has taken
// up to that reading; or `increment` (litres) or `increment_kg` (with
// `temperature`), what each step delivered, which the reader sums. Raises
// EWaterDrawFileError for the first fault: a column missing, unknown or given
// with another volume column, a cell that is not a number, a negative
// increment, a mass or temperature the water's conversion refuses, a number
// beyond a double's range, more than MaxWaterDrawPoints points.
TWaterDrawFile ReadWaterDrawFile(std::istream& in, std::string fileName, const TNumberFormat& numbers);

// The water-draw file at `path`, read as ReadWaterDrawFile reads; a folder,
// or a file that does not open, raises EWaterDrawFileError naming it.
TWaterDrawFile ReadWaterDrawPath(const std::string& path, const TNumberFormat& numbers);

// FitWaterDraw over the file's points, a fault of the points raised as
// EWaterDrawFileError naming the point's line and column (a level outside
// the cavity, litres that do not increase, no usable point), and arithmetic
// out of range as the same, blaming the largest volume. Raises what
// FitWaterDraw raises otherwise.
TWaterDrawFit FitWaterDrawFile(const TCavityProfile& profile, const TWaterDrawFile& file,
                               double maxDeviationPercent = DefaultMaxDeviationPercent);

// The same at the draw's conditions (the reference temperature, a litres
// draw's temperature), weighed water in air of `airKgPerM3`
// (DrawAirDensityKgPerM3 of the laboratory's air).
TWaterDrawFit FitWaterDrawFile(const TCavityProfile& profile, const TWaterDrawFile& file,
                               const TWaterDrawConditions& conditions, double airKgPerM3 = AirDensityKgPerM3);

} // namespace torotare::line
