#pragma once

// The face of a float gauge's dial: the arm's swing as an arc, a scale of
// degrees, and the marks where the needle stands when the tank holds 0, ¼, ½,
// ¾ and all of its total and the fill limit, each at its true angle. The
// needle turns with the arm: 0° points straight down, and the angles grow
// counter-clockwise on the face, toward growing azimuths in the tank.

#include "model/float_gauge.h"
#include "model/number_format.h"
#include "model/units.h"
#include "report/certificate.h"

#include <QCoreApplication>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <string>

class QPainter;

namespace torotare::report {

class TDial {
  Q_DECLARE_TR_FUNCTIONS(TDial)

public:
  TDial(const TFittedFloatGauge& gauge, TNumberFormat numbers);

  // Where the needle points for an arm at `angleDeg`, at `radius` from
  // `centre`: straight down at 0°, to the right at 90° (device units, y down).
  static QPointF PointAt(QPointF centre, double radius, double angleDeg);

  // The face, its labels inside `box` (device units; text sizes and line
  // widths in points and millimetres of the device).
  void Paint(QPainter& painter, const QRectF& box) const;

  // A mark's label: "25 %"; the fill limit's own colour tells it apart.
  QString MarkLabel(const TDialMark& mark) const;
  // "45,1°", as the marks' angles are shown: to 0.1 degree.
  QString AngleText(double degrees) const;

private:
  const TFittedFloatGauge& Gauge;
  TNumberFormat Numbers;
};

// The dial's picture size: PNG pixels, and the SVG's view box.
inline constexpr int DialPictureWidth = 1000;
inline constexpr int DialPictureHeight = 1000;

// Writes the dial alone, titled with the serial when there is one, and its
// marks listed under it with their angles, as PNG or SVG by the file's
// extension, its numbers and volumes in `numbers`; saved as
// WriteCertificatePdf saves: complete, or the old file kept. Raises
// torotare::Exception worded for the user.
void WriteDialPicture(const std::string& path, const TFittedFloatGauge& gauge, const std::string& serial,
                      const TNumberFormat& numbers);

} // namespace torotare::report
