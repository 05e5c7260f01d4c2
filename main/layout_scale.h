#pragma once

#include <QFont>

namespace torotare::window {

// The text height, in pixels, that the window's layout was drawn for.
inline constexpr int DesignTextHeight = 13;

// The height of a line of text as Windows measures it: the font's win ascent
// and win descent (OS/2 table), each rounded to pixels. The layout's 13 pixels
// are such a height. Qt's own line height can differ for the same font (Wine's
// Tahoma asks for its typographic metrics and gives 11), so it serves only
// for fonts without that table.
int TextHeight(const QFont& font);

// The factor by which the window's layout is scaled: the text height of the
// window's font over the 13 pixels the layout was drawn for.
struct TLayoutScale {
  int Numerator = DesignTextHeight;
  int Denominator = DesignTextHeight;
};
TLayoutScale WindowLayoutScale(const QFont& font);

// number × numerator / denominator, rounded to the nearest integer with halves
// away from zero, as the layout is scaled.
int MulDiv(int number, int numerator, int denominator);

} // namespace torotare::window
