#pragma once

#include "model/profile.h"
#include "view/canvas.h"

namespace torotare::view {

// The picture's size in pixels; the window shows it clipped.
inline constexpr int PictureWidth = 1920;
inline constexpr int PictureHeight = 1080;

// Paints the cavity's outline at `scale` pixels per mm: white background, four
// corner arcs, roof, floor, outer wall on the left and inner wall on the right.
// A scaled coordinate of 2^63 pixels or more in magnitude, or not a number,
// raises EInvalidOp; a length or scaled length too large for a double raises
// EOverflow; either leaves the calls made before it drawn. An arc with a
// coordinate beyond the 32-bit range is left out, a line is cut at the range.
void DrawProfile(TCanvas& canvas, const TCavityProfile& profile, double scale);

// Pixels per mm for a window `windowWidth` pixels wide (frame included) whose
// picture starts `imageLeft` pixels from the client area's left edge.
double ScaleForWindowWidth(int windowWidth, int imageLeft);

} // namespace torotare::view
