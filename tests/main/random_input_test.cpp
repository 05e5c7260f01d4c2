// Random input on the window for a bounded time: clicks and held presses on
// the sliders' arrows and tracks, drags of their thumbs, keys for whatever has
// the focus, typing and emptying the fields, clicks anywhere, resizes, the
// export button, the tools' context menu (a right click on the drawing or the
// table, the Menu key or Shift+F10 on the table, then an entry or Escape) and
// the tools' shortcuts; every box is read for a while and answered as a
// person does (OK clicked, Enter, Space, Escape; sometimes with the mouse
// button still held), every other dialog backed out of with Escape, and a
// tool window left open is closed after the action. After each action it
// checks what a user relies on:
// - at most one report for one action, and never two open at once;
// - nothing moves under an open report;
// - no box is left open, and no report comes afterwards without input;
// - a table refilled without a report shows the model's total for the inputs.
//
// TOROTARE_RANDOM_SECONDS sets how long it runs (60 by default), and
// TOROTARE_RANDOM_SEED replays a run from the seed that each run prints. A
// replay repeats the same actions; the person's timings follow the clock, so
// a fault that hangs on timing may need a few replays.

#include "person.h"
#include "window_fixture.h"

#include <QAbstractItemModel>
#include <QKeySequence>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace torotare::window {
namespace {

using namespace std::chrono_literals;
using testing::PartOf;
using testing::TotalFor;
using testing::TPerson;
using testing::TReportWatch;
using Clock = std::chrono::steady_clock;

std::uint64_t SeedFromEnvironment() {
  if (const char* text = std::getenv("TOROTARE_RANDOM_SEED"))
    return std::strtoull(text, nullptr, 10);
  return std::random_device{}() * 4294967296ull + std::random_device{}();
}

std::chrono::seconds DurationFromEnvironment() {
  if (const char* text = std::getenv("TOROTARE_RANDOM_SECONDS"))
    return std::chrono::seconds(std::strtol(text, nullptr, 10));
  return 60s;
}

class TMonkey {
public:
  TMonkey(std::uint64_t seed, TForm2& window, TPerson& person, TReportWatch& watch)
      : Random(seed), Window(window), Person(person), Watch(watch) {
    // Every kind of change a refill makes, so that any way of filling the
    // grid counts.
    QAbstractItemModel* grid = Window.sg_tare1->model();
    const auto refilled = [this] { ++Refills; };
    QObject::connect(grid, &QAbstractItemModel::modelReset, refilled);
    QObject::connect(grid, &QAbstractItemModel::dataChanged, refilled);
    QObject::connect(grid, &QAbstractItemModel::rowsInserted, refilled);
    QObject::connect(grid, &QAbstractItemModel::rowsRemoved, refilled);
  }

  // One action, then the checks.
  void Step() {
    PersonForThisAction();
    const std::size_t reportsBefore = Watch.Reports.size();
    const int refillsBefore = Refills;
    Log.push_back(Act());
    if (Log.size() > 40)
      Log.pop_front();
    if (Person.IsHolding())
      Person.Release();
    ChooseFromAnOpenMenu();
    // Long enough for a held arrow's repeat to start if the bar still
    // thought it pressed, and for the person to close whatever is open.
    Person.Reading = 100ms;
    Person.Wait(40ms);
    for (int i = 0; i < 300 && QApplication::activeModalWidget(); ++i)
      Person.Wait(10ms);
    CloseToolWindows();
    const std::size_t reports = Watch.Reports.size() - reportsBefore;

    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a box stays open";
    EXPECT_LE(reports, 1u) << "one action, one report at most";
    EXPECT_LE(Watch.MostOpenAtOnce, 1) << "reports opened on top of each other";
    EXPECT_EQ(Watch.SliderMovesUnderAReport, 0) << "a slider moved while a report was open";
    if (reports == 0 && Refills != refillsBefore) {
      if (const auto total = ModelTotal()) {
        EXPECT_EQ(Window.Edit5->text().toStdString(), *total) << "the total is not the model's";
      }
    }
    Reports += reports;
    ++Actions;
  }

  std::string History() const {
    std::ostringstream text;
    for (const std::string& line : Log)
      text << "  " << line << "\n";
    return text.str();
  }

  int Actions = 0;
  std::size_t Reports = 0;
  int EntriesChosen = 0;

private:
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(Random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(Random); }
  std::chrono::milliseconds Between(int from, int to) {
    return std::chrono::milliseconds(std::uniform_int_distribution<int>(from, to)(Random));
  }

  // Some read at once, some take their time; some keep the button down.
  void PersonForThisAction() {
    Person.Hold = Between(0, 1500);
    Person.Reading = Between(50, 1500);
    Person.KeepsHolding = Chance(0.2);
    Person.Answer = static_cast<TPerson::TAnswer>(Pick(4));
  }

  QScrollBar* AnySlider() { return Chance(0.5) ? Window.ScrollBar1 : Window.ScrollBar2; }
  QLineEdit* AnyField() {
    QLineEdit* fields[] = {Window.Edit1, Window.Edit2, Window.Edit3, Window.Edit4, Window.Edit5};
    return fields[Pick(5)];
  }
  QPoint CentreOf(QWidget* widget) { return widget->mapTo(&Window, widget->rect().center()); }
  static std::string Name(QObject* object) { return object ? object->objectName().toStdString() : "nothing"; }

  // Presses at `at`, holds for a while unless a box took the button, lets go.
  void PressAndHold(QPoint at, std::chrono::milliseconds hold) {
    Person.Press(at);
    if (Person.IsHolding()) {
      Person.Wait(hold);
      if (Person.IsHolding())
        Person.Release();
    }
  }

  std::string Act() {
    // arrow, track, drag, key, click into a field, empty a field, type,
    // resize, click anywhere, export, a right click, the menu's keys, a
    // tool's shortcut
    static const int weights[] = {20, 8, 10, 25, 10, 8, 12, 4, 4, 1, 3, 2, 2};
    int roll = Pick(std::accumulate(std::begin(weights), std::end(weights), 0));
    int kind = 0;
    while (roll >= weights[kind])
      roll -= weights[kind++];
    switch (kind) {
    case 0: { // an arrow, clicked or held
      QScrollBar* bar = AnySlider();
      const bool add = Chance(0.5);
      const auto hold = Chance(0.7) ? Between(0, 150) : Between(400, 1500);
      PressAndHold(PartOf(bar, add ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine), hold);
      return Name(bar) + (add ? " right arrow " : " left arrow ") + std::to_string(hold.count()) + " ms";
    }
    case 1: { // the track beside the thumb
      QScrollBar* bar = AnySlider();
      const bool add = Chance(0.5);
      const QStyle::SubControl part = add ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage;
      if (bar->value() == (add ? bar->maximum() : bar->minimum()))
        return Name(bar) + " track: none on that side";
      PressAndHold(PartOf(bar, part), Between(0, 700));
      return Name(bar) + (add ? " track right" : " track left");
    }
    case 2: { // a drag of the thumb
      QScrollBar* bar = AnySlider();
      QPoint at = PartOf(bar, QStyle::SC_ScrollBarSlider);
      Person.Press(at);
      const int moves = 1 + Pick(30);
      for (int i = 0; i < moves; ++i) {
        at += QPoint(Pick(21) - 10, Pick(5) - 2);
        Person.MoveTo(at);
      }
      return Name(bar) + " drag, " + std::to_string(moves) + " moves";
    }
    case 3: { // a key for whatever has the focus
      static const int keys[] = {Qt::Key_Right,  Qt::Key_Left,    Qt::Key_Up,   Qt::Key_Down,
                                 Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                                 Qt::Key_Tab,    Qt::Key_Backtab,  Qt::Key_Space};
      const int key = keys[Pick(static_cast<int>(std::size(keys)))];
      const std::string target = Name(QApplication::focusWidget());
      Person.Key(key);
      return "key " + QKeySequence(key).toString().toStdString() + " on " + target;
    }
    case 4: { // into a field
      QLineEdit* field = AnyField();
      Person.Click(CentreOf(field));
      return "click into " + Name(field);
    }
    case 5: { // a field emptied
      QLineEdit* field = AnyField();
      Person.Click(CentreOf(field));
      Person.Key(Qt::Key_A, Qt::ControlModifier);
      Person.Key(Qt::Key_Backspace);
      return "empty " + Name(field);
    }
    case 6: { // typing into the field with the focus, four characters at most
      auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      static const int keys[] = {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_5, Qt::Key_9,
                                 Qt::Key_Comma, Qt::Key_X, Qt::Key_Backspace};
      int key = keys[Pick(static_cast<int>(std::size(keys)))];
      if (field && field->text().size() >= 4)
        key = Qt::Key_Backspace;
      Person.Key(Qt::Key_End);
      Person.Key(key);
      return "type " + QKeySequence(key).toString().toStdString() + " into " + Name(field);
    }
    case 7: { // a resize; every control stays within reach
      const QSize size(270 + Pick(1200), 670 + Pick(300));
      Window.resize(size);
      return "resize to " + std::to_string(size.width()) + "x" + std::to_string(size.height());
    }
    case 8: { // a click anywhere
      const QPoint at(Pick(std::max(1, Window.width())), Pick(std::max(1, Window.height())));
      Person.Click(at);
      return "click at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " on " +
             Name(Window.childAt(at));
    }
    case 9: // the export button; the person backs out of the save dialog
      Person.Click(CentreOf(Window.Button1));
      return "export button";
    case 10: { // a right click on the drawing or the table
      QWidget* place = Chance(0.5) ? static_cast<QWidget*>(Window.Image1) : Window.sg_tare1->viewport();
      const QRect visible = place->visibleRegion().boundingRect();
      if (visible.isEmpty())
        return "right click: " + Name(place) + " hidden";
      const QPoint at(visible.x() + Pick(visible.width()), visible.y() + Pick(visible.height()));
      QTest::mouseClick(Window.windowHandle(), Qt::RightButton, {}, place->mapTo(&Window, at));
      return "right click on " + Name(place);
    }
    case 11: { // the menu from the keyboard, on the table
      Window.sg_tare1->setFocus();
      const bool menuKey = Chance(0.5);
      Person.Key(menuKey ? Qt::Key_Menu : Qt::Key_F10, menuKey ? Qt::NoModifier : Qt::ShiftModifier);
      return menuKey ? "Menu key on the table" : "Shift+F10 on the table";
    }
    default: { // a tool's shortcut, whatever has the focus
      static const int keys[] = {Qt::Key_L, Qt::Key_P, Qt::Key_R, Qt::Key_G, Qt::Key_M, Qt::Key_B};
      const int key = keys[Pick(static_cast<int>(std::size(keys)))];
      const Qt::KeyboardModifiers modifiers =
          key == Qt::Key_P ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
      Person.Key(key, modifiers);
      return "shortcut " + QKeySequence(key | modifiers).toString().toStdString();
    }
    }
  }

  // An open context menu: an entry picked with the keyboard, or Escape.
  void ChooseFromAnOpenMenu() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
      return;
    if (Chance(0.3)) {
      Log.push_back("  Escape in the menu");
      QTest::keyClick(menu, Qt::Key_Escape);
      return;
    }
    const int downs = 1 + Pick(static_cast<int>(menu->actions().size()));
    for (int i = 0; i < downs; ++i)
      QTest::keyClick(menu, Qt::Key_Down);
    const QString entry = menu->activeAction() ? menu->activeAction()->objectName() : QString();
    Log.push_back("  menu entry " + entry.toStdString());
    ++EntriesChosen;
    // Queued, as a modal dialog the entry opens runs its own loop.
    QMetaObject::invokeMethod(menu, [menu] { QTest::keyClick(menu, Qt::Key_Return); }, Qt::QueuedConnection);
    Person.Wait(20ms);
  }

  // The tool windows that stay open beside the window (no modal dialog:
  // the person backs out of those) are closed, as a person closes them.
  void CloseToolWindows() {
    for (int i = 0; i < 300 && QApplication::activeModalWidget(); ++i)
      Person.Wait(10ms);
    if (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget != &Window && widget->isVisible() && !widget->isModal() && qobject_cast<QDialog*>(widget))
        widget->close();
  }

  // The model's total for what the window holds, when the model gives one.
  std::optional<std::string> ModelTotal() const {
    TTankInputs inputs;
    inputs.OuterDiameter = Window.Edit1->text().toStdString();
    inputs.InnerDiameter = Window.Edit2->text().toStdString();
    inputs.OverallHeight = Window.Edit3->text().toStdString();
    inputs.WallThickness = Window.Edit4->text().toStdString();
    inputs.ShapePosition = Window.ScrollBar1->value();
    inputs.FullnessPosition = Window.ScrollBar2->value();
    try {
      return TotalFor(inputs, Window.Numbers().DecimalSeparator);
    } catch (...) {
      return std::nullopt;
    }
  }

  std::mt19937_64 Random;
  TForm2& Window;
  TPerson& Person;
  TReportWatch& Watch;
  std::deque<std::string> Log;
  int Refills = 0;
};

TEST(RandomInput, TheWindowKeepsItsPromisesUnderRandomInput) {
  const std::uint64_t seed = SeedFromEnvironment();
  const auto duration = DurationFromEnvironment();
  std::printf("random input: seed %llu for %lld s (replay with TOROTARE_RANDOM_SEED=%llu)\n",
              static_cast<unsigned long long>(seed), static_cast<long long>(duration.count()),
              static_cast<unsigned long long>(seed));
  std::fflush(stdout);
  ::testing::Test::RecordProperty("seed", std::to_string(seed));

  TReportWatch watch;
  auto window = std::make_unique<TForm2>(platform::UserDecimalSeparator());
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  TPerson person(window.get());
  TMonkey monkey(seed, *window, person, watch);

  const auto end = Clock::now() + duration;
  while (Clock::now() < end && !::testing::Test::HasFailure())
    monkey.Step();
  if (::testing::Test::HasFailure())
    ADD_FAILURE() << "seed " << seed << ", after " << monkey.Actions << " actions; the last ones:\n"
                  << monkey.History();
  std::printf("random input: %d actions, %zu reports, %d entries of the tools' menu chosen\n", monkey.Actions,
              monkey.Reports, monkey.EntriesChosen);
}

} // namespace
} // namespace torotare::window
