#pragma once

#include <cstdint>

namespace torotare::report {

// How the tare table is laid out on its pages: the rows run down a block of
// columns (number, litres, level) under the block's header, then down the
// next block to the right; as many blocks as fit side by side on a page.
// A row is one line of text and never splits.
//
// The last page keeps FootRows lines free at the foot of its blocks (for the
// signatures under the table): its blocks are that much shorter, and when the
// rows would fill them, the rows that do not fit go on to one more page,
// which may then hold no row at all.
struct TTableLayout {
  std::int64_t RowCount = 0;
  int RowsPerBlock = 1;
  int BlocksPerPage = 1;
  int FootRows = 0;

  std::int64_t RowsPerPage() const { return static_cast<std::int64_t>(RowsPerBlock) * BlocksPerPage; }
  // The last page's blocks: at least one line.
  int LastRowsPerBlock() const { return RowsPerBlock > FootRows ? RowsPerBlock - FootRows : 1; }
  // At least one page, for a header over no rows.
  std::int64_t PageCount() const;
  // The pages before the last, filled whole.
  std::int64_t FullPages() const;
  // The lines the last page's first block holds: below them the foot is free.
  int LastPageLines() const;

  // Where the row with 0-based index `row` goes.
  struct TPlace {
    std::int64_t Page = 0; // 0-based among the table's pages
    int Block = 0;
    int Line = 0;          // 0-based below the block's header
    bool operator==(const TPlace&) const = default;
  };
  TPlace PlaceOf(std::int64_t row) const;
};

// Fits blocks `blockWidth` wide, with `blockGap` between neighbours, and rows
// `rowHeight` high below a header `headerHeight` high into an area of
// `areaWidth` × `areaHeight` (any one unit). Raises torotare::Exception when
// not even one row of one block fits.
TTableLayout LayoutTable(double areaWidth, double areaHeight, double blockWidth, double blockGap, double headerHeight,
                         double rowHeight, std::int64_t rowCount);

} // namespace torotare::report
