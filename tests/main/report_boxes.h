#pragma once

// The reports as the user gets them: the real modal error boxes, seen from
// outside through an event filter on the whole application.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>

#include <string>
#include <vector>

namespace torotare::window::testing {

// What a report box shows: its title and its text.
struct TReport {
  std::string Title;
  std::string Text;
  bool operator==(const TReport&) const = default;
};

// Calls Opened when a report appears and Closed when it goes away, for as
// long as it lives. A report is an error box, and each must have one OK
// button; other message boxes (Qt's question before a file is replaced) are
// left to the test.
class TReportBoxes : public QObject {
public:
  TReportBoxes() { qApp->installEventFilter(this); }
  ~TReportBoxes() override { qApp->removeEventFilter(this); }
  TReportBoxes(const TReportBoxes&) = delete;
  TReportBoxes& operator=(const TReportBoxes&) = delete;

  std::vector<TReport> Reports;

protected:
  virtual void Opened(QMessageBox& box) = 0;
  virtual void Closed() {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && watched->isWidgetType()) {
      auto* box = qobject_cast<QMessageBox*>(watched);
      if (box && box->icon() == QMessageBox::Critical) {
        if (type == QEvent::Show) {
          EXPECT_EQ(box->buttons().size(), 1) << box->text().toStdString();
          EXPECT_NE(box->button(QMessageBox::Ok), nullptr) << box->text().toStdString();
          Reports.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
          Opened(*box);
        } else {
          Closed();
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

// Records each report and presses its OK button as soon as the box takes
// input, so that the program goes on at once.
class TReportRecorder : public TReportBoxes {
protected:
  void Opened(QMessageBox& box) override {
    // Queued: the box's own event loop, not yet running, answers it.
    QMetaObject::invokeMethod(
        &box,
        [&box] {
          if (QAbstractButton* ok = box.button(QMessageBox::Ok))
            ok->click();
          else
            box.reject();
        },
        Qt::QueuedConnection);
  }
};

} // namespace torotare::window::testing
