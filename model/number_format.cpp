#include "model/number_format.h"

#include "model/number_text.h"

namespace torotare {

std::string TNumberFormat::Text(double value) const { return FloatToStr(value, DecimalSeparator); }

long double TNumberFormat::Read(std::string_view text) const { return StrToFloat(text, DecimalSeparator); }

} // namespace torotare
