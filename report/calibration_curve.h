#pragma once

#include "model/fill_level.h"
#include "report/certificate_figures.h"

#include <QCoreApplication>
#include <QRectF>

#include <string>
#include <vector>

class QPainter;

namespace torotare::report {

// A round step for about `count` intervals over `range`: 1, 2 or 5 times a
// power of ten.
double NiceStep(double range, int count);

// The calibration curve: litres held against the level, with labelled axes
// and a grid, the fill limit marked by dashed lines to the curve and its
// level and litres written beside them. Paints into `box` (device units);
// text sizes and line widths are in points and millimetres of the device.
class TCalibrationCurve {
  Q_DECLARE_TR_FUNCTIONS(TCalibrationCurve)

public:
  TCalibrationCurve(const std::vector<TCurvePoint>& points, const TFillLevel& fillLimit, std::string decimalSeparator);

  void Paint(QPainter& painter, const QRectF& box) const;

private:
  const std::vector<TCurvePoint>& Points;
  TFillLevel FillLimit;
  std::string Separator;
};

} // namespace torotare::report
