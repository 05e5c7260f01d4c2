#include "main/layout_scale.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>

#include <cmath>

namespace torotare::window {

namespace {

// Offsets of the fields read, in bytes from the start of their tables.
constexpr int HeadUnitsPerEm = 18;
constexpr int Os2WinAscent = 74;
constexpr int Os2WinDescent = 76;

quint16 ReadUInt16(const QByteArray& table, int offset) {
  return qFromBigEndian<quint16>(table.constData() + offset);
}

} // namespace

int TextHeight(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray head = raw.fontTable("head");
  const QByteArray os2 = raw.fontTable("OS/2");
  if (head.size() >= HeadUnitsPerEm + 2 && os2.size() >= Os2WinDescent + 2) {
    const double unitsPerEm = ReadUInt16(head, HeadUnitsPerEm);
    if (unitsPerEm > 0) {
      const double pixelsPerUnit = raw.pixelSize() / unitsPerEm;
      return static_cast<int>(std::lround(ReadUInt16(os2, Os2WinAscent) * pixelsPerUnit) +
                              std::lround(ReadUInt16(os2, Os2WinDescent) * pixelsPerUnit));
    }
  }
  return QFontMetrics(font).height();
}

TLayoutScale WindowLayoutScale(const QFont& font) { return {TextHeight(font), DesignTextHeight}; }

int MulDiv(int number, int numerator, int denominator) {
  const long long product = static_cast<long long>(number) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace torotare::window
