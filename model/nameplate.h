#pragma once

namespace torotare {

// The capacity a nameplate states: the litres cut to three significant
// figures, never rounded up, since a nameplate must not promise more than the
// tank holds: 44.522 gives 44.5, 999.96 gives 999, 1234.5 gives 1230 and
// 0.0123 stays 0.0123. The cut works on the decimal figures the table shows
// (15 significant digits), not on the binary double: 44.5 and 1.15 stay as
// they are, although 1.15's double lies a hair below 1.15. The result is the
// double nearest the cut figures, so the general number format writes them
// back ("44,5", "1230", "1,23E20" for 1.234·10²⁰). 0 gives 0.
//
// Raises EVolumeOutOfRange for negative litres or litres that are not a
// finite number.
double NameplateLitres(double litres);

} // namespace torotare
