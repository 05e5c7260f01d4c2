#pragma once

// The rows of a table held whole, as the model computes these (a few dozen
// to some thousands of rows): a level sender's points, the stop valve's and
// the float's tables.

#include "tables/columns.h"

#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace torotare::tables {

// `fill(row, values)`, or `fill(index, row, values)` with the row's index
// from 0, turns each row into the values of its columns.
template <class TRow, class TFill>
std::function<std::unique_ptr<TRowCursor>()> HeldRows(std::vector<TRow> rows, TFill fill) {
  class TCursor final : public TRowCursor {
  public:
    TCursor(std::shared_ptr<const std::vector<TRow>> rows, TFill fill) : Rows(std::move(rows)), Fill(std::move(fill)) {}
    bool Done() const override { return Next_ == Rows->size(); }
    void Next(std::span<double> values) override {
      const std::size_t index = Next_++;
      if constexpr (std::is_invocable_v<TFill&, std::size_t, const TRow&, std::span<double>>)
        Fill(index, (*Rows)[index], values);
      else
        Fill((*Rows)[index], values);
    }

  private:
    std::shared_ptr<const std::vector<TRow>> Rows;
    TFill Fill;
    std::size_t Next_ = 0;
  };
  auto shared = std::make_shared<const std::vector<TRow>>(std::move(rows));
  return [shared, fill] { return std::make_unique<TCursor>(shared, fill); };
}

} // namespace torotare::tables
