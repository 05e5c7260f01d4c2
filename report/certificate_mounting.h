#pragma once

// What the certificate says of a tank as mounted and gauged: a line or two of
// its tilt and gauge on page 1 and over the curve, the liquid's surface in
// the cross-section, and the pages after the tare table: the stop valve's
// real fill limit, the float gauge with its dial and its table.

#include "report/certificate_figures.h"

#include <QCoreApplication>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QPaintDevice;
class QPainter;

namespace torotare::report {

class TMountingTexts {
  Q_DECLARE_TR_FUNCTIONS(TMountingTexts)

public:
  // The tilt, the low side's direction and the gauge's radius, then what the
  // gauge's scale leaves out; nothing for a tank not mounted.
  static QStringList Lines(const run::TAssembly& input, const TCertificateFigures& figures);
};

// Paints TMountingTexts::Lines from `top` down, `width` wide, wrapping where
// a line is longer; returns the height below them. Nothing for a level tank.
double PaintMountingLines(QPainter& painter, double top, double width, const run::TAssembly& input,
                          const TCertificateFigures& figures);

// The liquid's surface at the fill limit in the cross-section, which is drawn
// at the gauge's azimuth (the outer wall at `origin`, `scale` device units a
// mm): on a tilted tank the line z = h + tan θ·cos t·(ρ − ρ_g), through the
// level at the gauge, whose vertical is drawn dotted; the painter's pen draws
// the surface. Returns the surface's height in mm at the inner wall, where
// its label goes.
double PaintTiltedSurface(QPainter& painter, QPointF origin, double scale, const TCavityProfile& profile,
                          const TTiltSetting& setting, double levelMm);

// The pages after the tare table. Laid out once the page's room below the
// heading is known, then painted one at a time.
class TMountingPages {
  Q_DECLARE_TR_FUNCTIONS(TMountingPages)

public:
  TMountingPages(const run::TAssembly& input, const TCertificateFigures& figures, QPaintDevice* device);
  ~TMountingPages();

  // `area`: the room on each page below its heading, in device units.
  void LayOut(QSizeF area);
  int PageCount() const;
  // Page `page` (0-based among these) into `area`.
  void PaintPage(QPainter& painter, const QRectF& area, int page) const;

  class TBlockTable;
  struct TSection;

private:
  const run::TAssembly& Input;
  const TCertificateFigures& Figures;
  QPaintDevice* Device;
  std::vector<std::unique_ptr<TSection>> Sections;
};

} // namespace torotare::report
