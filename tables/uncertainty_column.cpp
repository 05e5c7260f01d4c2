#include "tables/uncertainty_column.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace torotare::tables {

TTable WithUncertainty(TTable table, std::shared_ptr<const TTableUncertainty> uncertainty) {
  const auto level = std::ranges::find_if(table.Columns, [](const TColumn& column) {
    return column.Quantity == TQuantity::Level || column.Quantity == TQuantity::StepLevel;
  });
  assert(level != table.Columns.end());
  const auto levelIndex = static_cast<std::size_t>(level - table.Columns.begin());
  const std::size_t inner = table.Columns.size();
  table.Columns.push_back(UncertaintyColumn);

  class TCursor final : public TRowCursor {
  public:
    TCursor(std::unique_ptr<TRowCursor> rows, std::size_t inner, std::size_t level,
            std::shared_ptr<const TTableUncertainty> uncertainty)
        : Rows(std::move(rows)), Inner(inner), Level(level), Uncertainty(std::move(uncertainty)) {}
    bool Done() const override { return Rows->Done(); }
    void Next(std::span<double> values) override {
      Rows->Next(values.first(Inner));
      values[Inner] = Uncertainty->AtReading(values[Level]).ExpandedLitres * 1e6;
    }

  private:
    std::unique_ptr<TRowCursor> Rows;
    std::size_t Inner, Level;
    std::shared_ptr<const TTableUncertainty> Uncertainty;
  };
  table.Rows = [rows = std::move(table.Rows), inner, levelIndex, uncertainty] {
    return std::make_unique<TCursor>(rows(), inner, levelIndex, uncertainty);
  };
  return table;
}

} // namespace torotare::tables
