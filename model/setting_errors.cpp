#include "model/setting_errors.h"

#include "model/number_text.h"

namespace torotare {

namespace {

struct TSettingWords {
  std::string_view Name;
  std::string_view Unit;
};

TSettingWords WordsOf(TSetting setting) {
  switch (setting) {
  case TSetting::Tilt:
    return {"The tilt", "degrees"};
  case TSetting::TiltToward:
    return {"The direction of the low side", "degrees"};
  case TSetting::TiltRange:
    return {"The range of tilts", "degrees"};
  case TSetting::GaugeRadius:
    return {"The gauge's radius", "mm"};
  case TSetting::StopHeight:
    return {"The stop height", "mm"};
  case TSetting::FloatPivot:
    return {"The float's pivot height", "mm"};
  case TSetting::FloatArm:
    return {"The float's arm", "mm"};
  case TSetting::FloatStep:
    return {"The float table's step", "degrees"};
  case TSetting::SenderOhms:
    return {"The sender's resistance", "ohms"};
  case TSetting::FloatSeat:
    return {"The float's seat", "degrees"};
  case TSetting::StopAngle:
    return {"The stop valve's angle", "degrees"};
  case TSetting::StopShare:
    return {"The stop valve's share", "%"};
  }
  return {"The setting", ""};
}

} // namespace

std::string SettingRangeMessage(TSetting setting, double value, double minimum, double maximum, bool minimumExcluded,
                                const TNumberFormat& numbers) {
  const TSettingWords words = WordsOf(setting);
  const std::string unit = " " + std::string(words.Unit);
  std::string text = std::string(words.Name) + " " + FloatToStr(value, numbers.DecimalSeparator) + unit +
                     " is out of range: " + (minimumExcluded ? "more than " : "");
  text += FloatToStr(minimum, numbers.DecimalSeparator) + " to " + FloatToStr(maximum, numbers.DecimalSeparator) + unit;
  return text;
}

std::string SettingRangeMessage(const ESettingOutOfRange& error, const TNumberFormat& numbers) {
  const TSettingWords words = WordsOf(error.Setting);
  const TLengthUnit lengthUnit = numbers.Units.Length;
  if (words.Unit != "mm" || lengthUnit == TLengthUnit::Millimetre)
    return SettingRangeMessage(error.Setting, error.Value, error.Minimum, error.Maximum, error.MinimumExcluded,
                               numbers);
  const auto shown = [&](double mm) { return FloatToStr(RoundedLevel(mm, lengthUnit), numbers.DecimalSeparator); };
  const std::string unit = " " + std::string(UnitSymbol(lengthUnit));
  return std::string(words.Name) + " " + shown(error.Value) + unit +
         " is out of range: " + (error.MinimumExcluded ? "more than " : "") + shown(error.Minimum) + " to " +
         shown(error.Maximum) + unit;
}

ESettingOutOfRange::ESettingOutOfRange(TSetting setting, double value, double minimum, double maximum,
                                       bool minimumExcluded)
    : Exception(SettingRangeMessage(setting, value, minimum, maximum, minimumExcluded, ".")), Setting(setting),
      Value(value), Minimum(minimum), Maximum(maximum), MinimumExcluded(minimumExcluded) {}

} // namespace torotare
