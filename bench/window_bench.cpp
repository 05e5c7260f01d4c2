// One recalculation pass of the window — profile, picture, grid and total —
// as every keystroke and every slider step runs it, on the offscreen platform.

#include "main/Unit2.h"
#include "platform/user_locale.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

using namespace torotare;
using namespace torotare::window;

// Heights giving the default 41 rows and 20,001 rows (a 100 m cavity).
void BM_RecalculatePass(benchmark::State& state) {
  auto window = std::make_unique<TForm2>(platform::UserDecimalSeparator());
  window->show();
  window->Edit3->setText(QString::number(state.range(0)));
  // Each pass fills the table once, which the grid's model reports as a reset.
  std::int64_t fills = 0;
  QObject::connect(&window->sg_tare1->Model(), &QAbstractItemModel::modelReset, [&fills] { ++fills; });
  for (auto _ : state)
    Recalculate(); // the total stays the same, so each is exactly one pass
  state.counters["rows"] = window->sg_tare1->RowCount() - 1;
  if (fills != static_cast<std::int64_t>(state.iterations()))
    state.SkipWithError("a pass re-entered: the total changed");
}
BENCHMARK(BM_RecalculatePass)->Arg(202)->Arg(100'005)->Unit(benchmark::kMillisecond);

// The floor under the drawing: filling the whole 1920 × 1080 picture once.
void BM_FillPicture(benchmark::State& state) {
  QImage picture(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    picture.fill(Qt::white);
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_FillPicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
