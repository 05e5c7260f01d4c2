#include "cli/notes.h"

#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/tare_table.h"
#include "tables/columns.h"

namespace torotare::cli {

namespace {

std::string Number(double value, std::string_view separator) { return FloatToStr(value, separator); }

// A volume as the tables show it in `units`: "litres" spelt out, as the
// program's other messages say it, other units by their symbol.
std::string Volume(double volumeMm3, const TUnits& units, std::string_view separator) {
  return Number(tables::Shown(tables::TQuantity::Volume, volumeMm3, units), separator) +
         (units.Volume == TVolumeUnit::Litre ? " litres" : " " + std::string(UnitSymbol(units.Volume)));
}

std::string Length(double mm, const TUnits& units, std::string_view separator) {
  return Number(tables::Shown(tables::TQuantity::Level, mm, units), separator) + " " +
         std::string(UnitSymbol(units.Length));
}

std::string Degrees(double degrees, std::string_view separator) {
  return Number(RoundToHundredth(degrees), separator) + " degrees";
}

} // namespace

std::string OffScaleNote(const TVolumeCurve& curve, const TOffScale& off, const TNumberFormat& numbers) {
  const TUnits& units = numbers.Units;
  const std::string& separator = numbers.DecimalSeparator;
  std::string note;
  if (curve.Mounting && curve.Mounting->TiltDeg != 0) {
    const TTiltSetting& s = *curve.Mounting;
    note = "tilted " + Degrees(s.TiltDeg, separator) + ", the low side toward " + Degrees(s.TowardDeg, separator) +
           " from the gauge at " + Length(s.GaugeRadiusMm, units, separator) + ": ";
  }
  note += Volume(off.HeldAtZeroMm3, units, separator) + " already held when the gauge reads 0, " +
          Volume(off.AboveFullMm3, units, separator) + " still missing when it reads " +
          Length(curve.Profile.Height, units, separator) + "; the tank fills from a reading of " +
          Number(tables::Shown(tables::TQuantity::Level, off.Range.EmptyMm, units), separator) + " to " +
          Length(off.Range.FullMm, units, separator);
  return note;
}

std::string StopValveNote(const TStopValveTable& table, const TNumberFormat& numbers) {
  const TUnits& units = numbers.Units;
  const std::string& separator = numbers.DecimalSeparator;
  const auto where = [&](const TStopValveCase& c) {
    return Number(c.Cell.Percent, separator) + " % (" + Volume(c.Cell.VolumeMm3, units, separator) + ") tilted " +
           Number(c.LeanDeg(), separator) + " degrees with the low side toward " + Number(c.LowSideDeg(), separator) +
           " degrees (row " + Number(c.TiltDeg, separator) + ", column " + Number(c.TowardDeg, separator) + ")";
  };
  return "the stop valve at " + Length(table.StopHeightMm, units, separator) + ", the gauge at " +
         Length(table.GaugeRadiusMm, units, separator) + ": the worst case, the most the tank holds, is " +
         where(table.Highest) + "; the least is " + where(table.Lowest);
}

std::string DialNote(const TFloatGauge& gauge, const TNumberFormat& numbers) {
  const std::string& separator = numbers.DecimalSeparator;
  std::string note = "the dial's marks:";
  for (std::size_t i = 0; i < gauge.Marks.size(); ++i) {
    const TDialMark& mark = gauge.Marks[i];
    note += (i == 0 ? " " : ", ") + Number(mark.SharePercent, separator) + " %" +
            (i + 1 == gauge.Marks.size() ? " (the fill limit)" : "") + " at " + Degrees(mark.AngleDeg, separator);
    if (!mark.Floating)
      note += " (the float at the end of its swing)";
  }
  return note;
}

} // namespace torotare::cli
