#pragma once

#include "model/fill_level.h"
#include "report/certificate_figures.h"
#include "model/units.h"

#include <QCoreApplication>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QPaintDevice;
class QPainter;

namespace torotare::report {

// A round step for about `count` intervals over `range`: 1, 2 or 5 times a
// power of ten.
double NiceStep(double range, int count);

// Where each part of the curve's picture goes, in device units.
struct TCurveLayout {
  struct TLabel {
    QString Text;
    QRectF Box;     // the text's box: its advance wide, ascent and descent high
    double Baseline; // where the text is drawn from: Box.left(), Baseline
  };

  QRectF Area;                 // the plot: the axes run along its left and bottom edges
  std::vector<TLabel> XTicks;  // the levels under the x axis
  std::vector<TLabel> YTicks;  // the litres left of the y axis
  TLabel XTitle;
  TLabel YTitle;               // drawn turned a quarter to the left; Box is the turned box
  std::vector<QPointF> Curve;
  QPointF Limit;               // the fill limit's point on the curve
  std::vector<QPointF> Marks;  // measured points, drawn as rings
  std::optional<TLabel> LimitLabel; // none only where the plot is too small to hold it
  bool Empty = true;           // a box too small for any plot
};

// The calibration curve: litres held against the level, with labelled axes
// and a grid, the fill limit marked by dashed lines to the curve and its
// level and litres written beside them. Paints into `box` (device units);
// text sizes and line widths are in points and millimetres of the device.
// No text overlaps another, an axis or the curve: ticks are spaced as their
// labels need, and the fill limit's label goes to the free place nearest its
// point inside the plot.
class TCalibrationCurve {
  Q_DECLARE_TR_FUNCTIONS(TCalibrationCurve)

public:
  // The points and the fill limit in mm and litres; the axes and the limit's
  // label in `numbers`, with the limit's level and volume as `fillShown`
  // gives them in its units (the fill limit itself when none is given).
  TCalibrationCurve(const std::vector<TCurvePoint>& points, const TFillLevel& fillLimit, TNumberFormat numbers,
                    std::optional<TFillLevel> fillShown = std::nullopt);

  // Marks measured points (a water draw's) beside the curve; the axes take
  // them in.
  void MarkPoints(std::vector<TCurvePoint> points) { Marks = std::move(points); }

  TCurveLayout LayOut(const QPaintDevice& device, const QRectF& box) const;
  void Paint(QPainter& painter, const QRectF& box) const;

private:
  double X(double levelMm) const;
  double Y(double litres) const;

  const std::vector<TCurvePoint>& Points;
  std::vector<TCurvePoint> Marks;
  TFillLevel FillLimit;
  TNumberFormat Numbers;
  TFillLevel FillShown;
};

} // namespace torotare::report
