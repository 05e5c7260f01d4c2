#pragma once

// A person's hands on the modal dialogs a test opens: each step waits for a
// modal widget that it recognises, acts on it once, and hands over to the
// next step. The steps run from the event loop, while the dialogs' own loops
// run, as a person answers them; an act that opens another dialog queues its
// click, so that no dialog's loop runs inside these hands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>
#include <utility>

namespace torotare::window::testing {

class TModalHands : public QObject {
public:
  // `recognise` tells the modal widget the step is for; `act` answers it.
  using TRecognise = std::function<bool(QWidget*)>;
  using TAct = std::function<void(QWidget*)>;

  TModalHands() {
    Eyes.setInterval(10);
    QObject::connect(&Eyes, &QTimer::timeout, this, [this] { Look(); });
    Eyes.start();
  }

  TModalHands& Then(TRecognise recognise, TAct act) {
    Steps.push_back({std::move(recognise), std::move(act)});
    return *this;
  }

  // A modal widget of class T, answered by `act`.
  template <class T>
  TModalHands& On(std::function<void(T&)> act) {
    return Then([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                [act = std::move(act)](QWidget* w) { act(*qobject_cast<T*>(w)); });
  }
  template <class T>
  TModalHands& On(const char* objectName, std::function<void(T&)> act) {
    return Then([objectName](QWidget* w) { return qobject_cast<T*>(w) && w->objectName() == objectName; },
                [act = std::move(act)](QWidget* w) { act(*qobject_cast<T*>(w)); });
  }

  // The save or open dialog: types `path` and presses its accept button.
  TModalHands& ChooseFile(QString path) {
    return On<QFileDialog>([path = std::move(path)](QFileDialog& dialog) {
      auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
      auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
      QAbstractButton* accept = nullptr;
      for (QAbstractButton* button : buttons ? buttons->buttons() : QList<QAbstractButton*>())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
          accept = button;
      if (!name || !accept) {
        ADD_FAILURE() << "the file dialog has no name field or accept button";
        dialog.reject();
        return;
      }
      name->setText(path);
      // Queued: the question before replacing a file finds these hands free.
      QMetaObject::invokeMethod(accept, &QAbstractButton::click, Qt::QueuedConnection);
    });
  }

  // The question before a file is replaced: Yes.
  TModalHands& ConfirmReplace() {
    return On<QMessageBox>([](QMessageBox& box) {
      if (QAbstractButton* yes = box.button(QMessageBox::Yes))
        yes->click();
    });
  }

  bool Done() const { return Steps.empty(); }

private:
  struct TStep {
    TRecognise Recognise;
    TAct Act;
  };

  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    // A dialog acted on is left alone until another has come in its place
    // (its answer may take a turn of the loop to arrive).
    if (modal != Handled)
      Handled = nullptr;
    if (!modal || Steps.empty() || modal == Handled)
      return;
    if (!Steps.front().Recognise(modal))
      return;
    TStep step = std::move(Steps.front());
    Steps.pop_front();
    Handled = modal;
    step.Act(modal);
  }

  QTimer Eyes;
  std::deque<TStep> Steps;
  QPointer<QWidget> Handled;
};

} // namespace torotare::window::testing
