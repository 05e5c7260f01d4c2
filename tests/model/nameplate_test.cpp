#include "model/level_for_volume.h"
#include "model/nameplate.h"
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace torotare {
namespace {

// Three significant figures of the litres as the table shows them, cut, not
// rounded; each expected text is that cut by hand.
TEST(Nameplate, CutsToThreeFiguresOfWhatTheTableShows) {
  const struct {
    double Litres;
    const char* Text;
  } table[] = {
      {44.522, "44,5"},           // the default tank
      {44.5, "44,5"},             // already three figures
      {1.15, "1,15"},             // its double lies below 1.15; the table shows 1,15
      {45.999, "45,9"},           // never rounded up
      {999.96, "999"},
      {1234.5, "1230"},
      {0.0123, "0,0123"},
      {0.012345, "0,0123"},
      {0.001, "0,001"},           // one millilitre
      {58.546, "58,5"},
      {2147483.647, "2140000"},
      {1.23456e20, "1,23E20"},    // huge: the general format's exponent
      {std::numeric_limits<double>::max(), "1,79E308"},
      {0, "0"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(FloatToStr(NameplateLitres(row.Litres), ","), row.Text);
  }
}

TEST(Nameplate, RefusesWhatIsNoCapacity) {
  for (double litres : {-0.001, double(-INFINITY), double(INFINITY), double(NAN)}) {
    SCOPED_TRACE(litres);
    EXPECT_THROW(NameplateLitres(litres), EVolumeOutOfRange);
  }
}

} // namespace
} // namespace torotare
