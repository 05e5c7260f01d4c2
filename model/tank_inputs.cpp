#include "model/tank_inputs.h"

#include "model/number_text.h"

namespace torotare {

namespace {

class TTextSource final : public TDimensionSource {
public:
  TTextSource(const TTankInputs& inputs, std::string_view separator, int sliderMaximum)
      : Inputs(inputs), Separator(separator), SliderMax(sliderMaximum) {}

  double WallThickness() override { return RoundedWallThickness(Read(Inputs.WallThickness)); }
  long double OuterDiameter() override { return Read(Inputs.OuterDiameter); }
  long double InnerDiameter() override { return Read(Inputs.InnerDiameter); }
  long double OverallHeight() override { return Read(Inputs.OverallHeight); }
  double Shape() override { return SliderFraction(Inputs.ShapePosition, SliderMax); }
  double Fullness() override { return SliderFraction(Inputs.FullnessPosition, SliderMax); }

private:
  long double Read(const std::string& text) const { return StrToFloat(text, Separator); }

  const TTankInputs& Inputs;
  std::string_view Separator;
  int SliderMax;
};

} // namespace

std::string DefaultWallThicknessText(std::string_view decimalSeparator) {
  return "2" + std::string(decimalSeparator) + "5";
}

TTankInputs DefaultTankInputs(std::string_view decimalSeparator) {
  TTankInputs inputs;
  inputs.WallThickness = DefaultWallThicknessText(decimalSeparator);
  return inputs;
}

void StoreProfileFromInputs(const TTankInputs& inputs, std::string_view decimalSeparator,
                            int sliderMaximum, TCavityProfile& profile) {
  TTextSource source(inputs, decimalSeparator, sliderMaximum);
  StoreProfile(source, profile);
}

TCavityProfile ProfileFromInputs(const TTankInputs& inputs, std::string_view decimalSeparator) {
  TCavityProfile profile;
  StoreProfileFromInputs(inputs, decimalSeparator, SliderMaximum, profile);
  return profile;
}

} // namespace torotare
