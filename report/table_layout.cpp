#include "report/table_layout.h"

#include "model/errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace torotare::report {

std::int64_t TTableLayout::FullPages() const {
  const std::int64_t perPage = RowsPerPage();
  const std::int64_t lastHolds = static_cast<std::int64_t>(LastRowsPerBlock()) * BlocksPerPage;
  return RowCount <= lastHolds ? 0 : (RowCount - lastHolds + perPage - 1) / perPage;
}

std::int64_t TTableLayout::PageCount() const { return FullPages() + 1; }

int TTableLayout::LastPageLines() const {
  const std::int64_t rows = RowCount - FullPages() * RowsPerPage();
  return static_cast<int>(std::clamp<std::int64_t>(rows, 0, LastRowsPerBlock()));
}

TTableLayout::TPlace TTableLayout::PlaceOf(std::int64_t row) const {
  const std::int64_t perPage = RowsPerPage();
  const std::int64_t full = FullPages();
  if (row < full * perPage) {
    const std::int64_t onPage = row % perPage;
    return {row / perPage, static_cast<int>(onPage / RowsPerBlock), static_cast<int>(onPage % RowsPerBlock)};
  }
  const std::int64_t onPage = row - full * perPage;
  const int lines = LastRowsPerBlock();
  return {full, static_cast<int>(onPage / lines), static_cast<int>(onPage % lines)};
}

TTableLayout LayoutTable(double areaWidth, double areaHeight, double blockWidth, double blockGap, double headerHeight,
                         double rowHeight, std::int64_t rowCount) {
  // A hair's tolerance, so that a page exactly n rows high takes n rows.
  constexpr double Slack = 1e-9;
  const double rows = std::floor((areaHeight - headerHeight) / rowHeight + Slack);
  const double blocks = std::floor((areaWidth + blockGap) / (blockWidth + blockGap) + Slack);
  if (!(rows >= 1) || !(blocks >= 1))
    throw Exception("The page is too small for the tare table");
  constexpr double Most = std::numeric_limits<int>::max() / 2;
  TTableLayout layout;
  layout.RowCount = rowCount;
  layout.RowsPerBlock = static_cast<int>(std::min(rows, Most));
  layout.BlocksPerPage = static_cast<int>(std::min(blocks, Most));
  return layout;
}

} // namespace torotare::report
