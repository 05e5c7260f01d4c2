#pragma once

#include "model/design/design_target.h"
#include "model/profile.h"
#include "model/uncertainty.h"

#include <optional>

namespace torotare::design {

// Steel's density, kg/dm³ (= kg/l): carbon steel.
inline constexpr double SteelDensityKgPerL = 7.85;

// The shell of a tank whose walls, floor, roof and corners are all one wall
// thick: its outside is the cavity's profile offset outward by the wall (each
// corner's ellipse by its parallel curve, so a square corner inside is
// rounded to the wall's radius outside), which meets the outer diameter,
// the inner diameter and the overall height as typed.
struct TShellGeometry {
  double OuterAreaMm2 = 0; // the whole outside: both faces, floor, roof and corners
  double SteelMm3 = 0;     // the outer body less the cavity
};

// By Pappus on the cross-section, which is convex: along the cavity's
// boundary ∮x ds and ∮x dθ (θ the normal's direction), the offset's outside
// has ∮x ds + t·∮x dθ and the band between them the moment t·∮x ds +
// t²/2·∮x dθ, both times 2π. Closed forms throughout (quarter_ellipse.h).
//
// Raises EEmptyCavity for a cavity with no height or no width, EDesignInput
// for a negative wall or a negative inner diameter, and what
// MakeCavityProfile raises.
TShellGeometry ShellGeometryOf(const TTankDimensions& tank);

// The same for a cavity already built and the wall that surrounds it, for
// searches that hold the profile: the cavity must have a height and a width.
TShellGeometry ShellGeometryOf(const TCavityProfile& cavity, double wallThicknessMm);

struct TShellRequest {
  TTolerances Tolerances;                     // of the four lengths, ± mm
  double SteelDensityKgPerL = design::SteelDensityKgPerL;
  std::optional<double> ProductDensityKgPerL; // the liquid's at the fill limit: the gross mass
  double FillPercent = FillLimitPercent;
};

// Each with its expanded uncertainty U (k = 2) from the tolerances, as the
// volume's: 2·√Σ(∂/∂x · a/√3)², a tolerance ±a a rectangular distribution,
// the sensitivities central differences of the closed forms. 0 without
// tolerances.
struct TShellFigures {
  double OuterAreaMm2 = 0;
  double OuterAreaUMm2 = 0;
  double SteelMm3 = 0;
  double SteelUMm3 = 0;
  double SteelMassKg = 0;
  double SteelMassUKg = 0;
  // With a product: the liquid's mass at the fill limit and the tank's
  // gross mass, the steel's and the liquid's together.
  std::optional<double> ProductMassKg;
  std::optional<double> GrossMassKg;
  std::optional<double> GrossMassUKg;
};

// Raises as ShellGeometryOf, CheckTolerances's ECalibrationInput, and
// EDesignInput for a density that is not more than 0 or not a number and
// for a fill limit outside (0, 100].
TShellFigures ShellFiguresOf(const TTankDimensions& tank, const TShellRequest& request);

} // namespace torotare::design
