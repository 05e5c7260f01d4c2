#pragma once

#include "model/design/design_target.h"
#include "model/errors.h"
#include "model/number_format.h"

#include <string>
#include <string_view>

namespace torotare::design {

// A wanted volume, a fill limit, a corner's limit or a density that a design
// cannot work with: not a number, negative, 0 where it must be more.
class EDesignInput : public Exception {
public:
  using Exception::Exception;
};

// No value of the input, over the whole of its range, gives the wanted
// volume. The ranges travel with the error so that an edge can name them in
// the user's units; the message writes them in mm (or positions) and litres
// with a point. The input's range is in mm or slider positions; the volumes
// are counted as the target counts them.
class ENoSolution : public Exception {
public:
  ENoSolution(TDesignInput input, const TVolumeTarget& target, long double inputLow, long double inputHigh,
              double volumeLowMm3, double volumeHighMm3);

  TDesignInput Input;
  TVolumeTarget Target;
  long double InputLow;
  long double InputHigh;
  double VolumeLowMm3;
  double VolumeHighMm3;
};

// "No height gives a total of 500 l: heights of 6 to 1000000000 mm give 0 to
// 281614.285 l", numbers in the general format of `numbers`, the
// lengths to 0.01 mm and the litres to the millilitre.
std::string NoSolutionMessage(const ENoSolution& error, const TNumberFormat& numbers);

// The corner typed in millimetres.
enum class TCornerInput {
  Height,     // the corners' vertical semi-axis: at most half the cavity's height
  InnerWidth, // the inner corners' horizontal semi-axis: at most the cavity's width
};

// A corner that does not fit the cavity: negative, not a number, or beyond
// MaximumMm (which is 0 for a cavity with no height or width).
class ECornerDoesNotFit : public Exception {
public:
  ECornerDoesNotFit(TCornerInput corner, double valueMm, double maximumMm);

  TCornerInput Corner;
  double ValueMm;
  double MaximumMm;
};

// A press's smallest corner that no corner of the space can reach: every
// semi-axis is at most half the cavity's width and half its height, so
// MostMm is the smaller of the two.
class ENoRoomForCorners : public Exception {
public:
  ENoRoomForCorners(double minCornerMm, double mostMm);

  double MinCornerMm;
  double MostMm;
};

// A space that does not hold the wanted usable volume with corners the press
// can make: MostMm3 is the most it holds, counted as the floor is.
class ESpaceTooSmall : public Exception {
public:
  ESpaceTooSmall(const TVolumeTarget& floor, double mostMm3, double minCornerMm);

  TVolumeTarget Floor;
  double MostMm3;
  double MinCornerMm;
};

} // namespace torotare::design
