// A product-line file: any bytes either read as models whose every cell was
// checked, or raise one EProductLineError; each model read either computes
// or raises the same; and the sheet names handed out for the models are ones
// Excel accepts, unique ignoring case.

#include "line/line_summary.h"
#include "line/product_line.h"
#include "line/sheet_names.h"
#include "save/save_error.h"
#include "workbook/sheet_checks.h"
#include "fuzz/fuzz_support.h"
#include "model/name_text.h"
#include "model/tank.h"
#include "model/tare_table.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace torotare;

// Longer tables only repeat the rows' arithmetic at more levels.
constexpr std::int64_t MaxRowsComputed = 2000;

void CheckModel(const line::TProductModel& model) {
  fuzz::Require(!model.Name.empty(), "a model without a name was accepted");
  for (char c : model.Name)
    fuzz::Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a name with a control character", model.Name);
  const TTankDimensions& d = model.Tank.Dimensions;
  fuzz::Require(std::isfinite(d.OuterDiameter) && std::isfinite(d.InnerDiameter) && std::isfinite(d.OverallHeight) &&
                    std::isfinite(d.WallThickness),
                "a length that is not a finite number was accepted");
  fuzz::Require(model.Tank.ShapePosition >= 0 && model.Tank.ShapePosition <= SliderMaximum &&
                    model.Tank.FullnessPosition >= 0 && model.Tank.FullnessPosition <= SliderMaximum,
                "a slider position out of range was accepted");
  fuzz::Require(model.LevelStepMm >= 1, "a level step below 1 mm was accepted");
  fuzz::Require(!NameFault(model.Name), "a name that cannot stand on a certificate was accepted", model.Name);
  // The tolerance columns are read as --tol-outer and its kin are.
  for (const std::optional<double>& tolerance :
       {model.Tolerances.OuterDiameterMm, model.Tolerances.InnerDiameterMm, model.Tolerances.OverallHeightMm,
        model.Tolerances.WallThicknessMm})
    fuzz::Require(!tolerance || (std::isfinite(*tolerance) && *tolerance >= 0),
                  "a tolerance that is not a finite number of at least 0 was accepted");
}

} // namespace

// The first byte picks the decimal separator; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  auto [separator, in] = fuzz::FuzzFile(data, size);

  line::TSheetNames sheetNames;
  std::set<std::string> folded{line::FoldCase(line::SummarySheetName)};
  try {
    line::TProductLineReader reader(in, "fuzz.csv", separator);
    while (const auto model = reader.Next()) {
      CheckModel(*model);
      const std::string sheet = sheetNames.Take(model->Name);
      try {
        workbook::CheckSheetName(sheet);
      } catch (const save::ESaveError& e) {
        fuzz::Fail("a sheet name Excel refuses", e.what());
      }
      fuzz::Require(folded.insert(line::FoldCase(sheet)).second, "two sheets of one name", sheet);
      try {
        const TCavityProfile profile = ProfileOf(model->Tank);
        if (TareRowCount(profile.Height, model->LevelStepMm) > MaxRowsComputed)
          continue;
      } catch (const EMathError&) {
      }
      (void)line::SummarizeModel(*model, "fuzz.csv", 80);
      fuzz::Require(!TankFault(model->Tank), "a tank that is none was summarized");
    }
  } catch (const line::EProductLineError&) {
  }
  return 0;
}
