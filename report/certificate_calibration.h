#pragma once

// What a calibration laboratory's certificate adds to the tank's figures:
// how the table was made (from the dimensions, or fitted to a water draw),
// what it is stated for (reference temperature, where the level is measured
// from, nameplate capacity, uncertainty), the signatures, and a water draw's
// own pages. The certificate's painter calls these; they paint in the same
// device units, fonts and words as the rest of it.

#include "model/calibration.h"
#include "report/certificate.h"
#include "report/certificate_figures.h"
#include "report/report_style.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace torotare::report {

class TCalibrationPainter {
  Q_DECLARE_TR_FUNCTIONS(TCertificateWriter)

public:
  TCalibrationPainter(QPainter& painter, const run::TAssembly& input, const TCertificateFigures& figures,
                      const TReportLocale& locale);

  // Page 1's statement of the calibration below `top`, across `width`:
  // method, temperatures, the level's zero, nameplate, tolerances and
  // uncertainty. Returns the height it takes.
  double PaintStatement(double top, double width);

  // The signature block ("calibrated by", "checked by", date), `width` wide,
  // with its top at `top`.
  double SignatureHeight() const;
  void PaintSignatures(double top, double width);

  // The water draw's pages, "measured and computed": its fit, the curve with
  // the measured points marked and the points' table, on as many pages as
  // the points take, each page's area from `top` to `bottom`. None without a
  // water draw.
  int WaterDrawPageCount(double top, double bottom, double width) const;
  void PaintWaterDrawPage(int page, double top, double bottom, double width);

private:
  struct TPointsLayout {
    double CurveHeight = 0;     // of the first page's curve, caption included
    std::int64_t FirstRows = 0; // points on the first page
    std::int64_t RowsPerPage = 0;
  };
  TPointsLayout LayOutPoints(double top, double bottom) const;
  QString PointCell(std::size_t index, int column) const;
  QString Number(double value) const;
  QString Percent(double value) const;
  QString Length(double mm) const;
  QString LengthUnit() const;
  QString VolumeUnit() const;

  QPainter& Painter;
  TPaper Mm;
  const run::TAssembly& Input;
  const TCertificateFigures& Figures;
  const TReportLocale& Locale;
  struct TPointColumns {
    double FontPt = 9;          // of the points' table
    std::vector<double> Widths; // of its columns
  };
  std::optional<TPointColumns> PointTable; // measured over every point, once
};

} // namespace torotare::report
