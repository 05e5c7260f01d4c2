#pragma once

// A person at the window, for tests that need the real modal report: one
// mouse and one keyboard, events sent through the window system as Qt gets
// them from the screen (so a window blocked by a modal box drops them), and
// eyes that answer every modal box after reading it for a while.

#include "main/Unit2.h"
#include "report_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace torotare::window::testing {

// Counts the reports as they open while the real modal box still shows them
// (the person answers it): how many, how many were open at once at most, and
// how many times a slider moved under an open report, where the window should
// take no input at all.
class TReportWatch : public TReportBoxes {
public:
  void Clear() {
    Reports.clear();
    MostOpenAtOnce = Open;
    SliderMovesUnderAReport = 0;
  }

  int Open = 0;
  int MostOpenAtOnce = 0;
  int SliderMovesUnderAReport = 0;

protected:
  void Opened(QMessageBox&) override {
    MostOpenAtOnce = std::max(MostOpenAtOnce, ++Open);
    PositionsAtOpen.push_back(Positions());
  }

  void Closed() override {
    if (PositionsAtOpen.empty())
      return;
    if (Positions() != PositionsAtOpen.back())
      ++SliderMovesUnderAReport;
    PositionsAtOpen.pop_back();
    --Open;
  }

private:
  static std::pair<int, int> Positions() {
    return Form2 ? std::pair(Form2->ScrollBar1->value(), Form2->ScrollBar2->value()) : std::pair(0, 0);
  }

  std::vector<std::pair<int, int>> PositionsAtOpen; // of each box still open, innermost last
};

// The centre of a part of a horizontal scroll bar (an arrow, the thumb, a
// stretch of the track), in the coordinates of the bar's window.
inline QPoint PartOf(QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  const QRect rect = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
  return bar->mapTo(bar->window(), rect.center());
}

class TPerson {
public:
  enum class TAnswer { ClickOk, Enter, Space, Escape };

  explicit TPerson(QWidget* window) : Window(window->windowHandle()) {
    Eyes.setInterval(10);
    QObject::connect(&Eyes, &QTimer::timeout, [this] { Look(); });
    Eyes.start();
  }
  ~TPerson() {
    Eyes.stop();
    if (Holding)
      Release();
  }
  TPerson(const TPerson&) = delete;
  TPerson& operator=(const TPerson&) = delete;

  // How the person meets the next box: holds the mouse button (when holding
  // one) for `Hold` after it appears, lets go unless `KeepsHolding`, and
  // answers after `Reading`. Someone still holding the mouse answers by key.
  std::chrono::milliseconds Hold{100};
  std::chrono::milliseconds Reading{600};
  bool KeepsHolding = false;
  TAnswer Answer = TAnswer::ClickOk;
  int Answered = 0;

  // The hand, in the window's coordinates.
  void Press(QPoint at) {
    At = at;
    Holding = true;
    QTest::mousePress(Window, Qt::LeftButton, {}, at);
  }
  void MoveTo(QPoint at) {
    At = at;
    QTest::mouseMove(Window, at);
  }
  void Release() {
    Holding = false;
    QTest::mouseRelease(Window, Qt::LeftButton, {}, At);
  }
  void Click(QPoint at) {
    Press(at);
    if (Holding)
      Release();
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(Window, static_cast<Qt::Key>(key), modifiers);
  }
  bool IsHolding() const { return Holding; }

  // Lets time pass with the event loop running, as a person waits.
  static void Wait(std::chrono::milliseconds time) { QTest::qWait(static_cast<int>(time.count())); }

private:
  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      Seen = nullptr;
      return;
    }
    if (modal != Seen) {
      Seen = modal;
      Since.start();
      LetGo = false;
    }
    const auto seen = std::chrono::milliseconds(Since.elapsed());
    if (Holding && !KeepsHolding && !LetGo && seen >= Hold) {
      LetGo = true;
      Release(); // the blocked window below drops it
    }
    if (seen < Reading)
      return;
    Seen = nullptr;
    ++Answered;
    TAnswer answer = Answer;
    if (Holding && answer == TAnswer::ClickOk)
      answer = TAnswer::Enter;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) // any other dialog: the person backs out of it
      answer = TAnswer::Escape;
    QWindow* window = modal->windowHandle();
    switch (answer) {
    case TAnswer::ClickOk: {
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      QTest::mouseClick(window, Qt::LeftButton, {}, ok->mapTo(modal, ok->rect().center()));
      break;
    }
    case TAnswer::Enter:
      QTest::keyClick(window, Qt::Key_Return);
      break;
    case TAnswer::Space:
      QTest::keyClick(window, Qt::Key_Space);
      break;
    case TAnswer::Escape:
      QTest::keyClick(window, Qt::Key_Escape);
      break;
    }
  }

  QWindow* Window;
  QTimer Eyes;
  QPointer<QWidget> Seen;
  QElapsedTimer Since;
  QPoint At;
  bool Holding = false;
  bool LetGo = false;
};

} // namespace torotare::window::testing
