#pragma once

#include "tools/current_tank.h"
#include "model/number_format.h"
#include "model/profile.h"
#include "model/tank.h"

#include "ui_Unit2.h"

#include <QWidget>

#include <string>

namespace torotare::window {

// The program's one window. Its controls come from the form Unit2.ui; the
// handlers reach them, as every function of this unit does, through Form2.
class TForm2 : public QWidget, public Ui::TForm2 {
  Q_OBJECT

public:
  // Builds the window hidden, with its defaults and without recalculating,
  // and makes it the window that Form2 designates. Every number is read and
  // written in `numbers`, the user's notation, read once at start.
  explicit TForm2(TNumberFormat numbers, QWidget* parent = nullptr);
  ~TForm2() override;

  const TNumberFormat& Numbers() const { return Format; }

  // Scales every position and size, the client area and the grid's cells by
  // numerator / denominator, as the window is built for a font whose text
  // height differs from the layout's; labels then fit their text again.
  void ScaleLayout(int numerator, int denominator);

  void Edit1Change(QObject* Sender);
  void Edit2Change(QObject* Sender);
  void Edit3Change(QObject* Sender);
  void ScrollBar1Change(QObject* Sender);
  void ScrollBar2Change(QObject* Sender);
  void FormResize(QObject* Sender);
  void FormShow(QObject* Sender);
  void Button1Click(QObject* Sender);

  // What the latest recalculation or resize left, as the additions beside
  // the form take it.
  const tools::TCurrentTank& CurrentTank() const { return Current; }

signals:
  // After every recalculation, whether it went through or not, and every
  // change of the drawing's scale.
  void CurrentTankChanged(const tools::TCurrentTank& tank);

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

private:
  void AutoSizeLabels();
  void ConnectHandlers();
  void InstallAdditions();
  void Publish();

  friend void Recalculate();
  friend void UpdateProfile();

  TNumberFormat Format;
  TTank TankRead;       // what UpdateProfile read last in full
  tools::TCurrentTank Current; // as published
  bool Shown = false;
  int DrawnForWidth = -1;
};

// The one window, from the start of its construction to its destruction.
extern TForm2* Form2;

// The model state beside the window: the current cavity profile (all zero
// until the first recalculation) and the drawing's pixels per mm.
extern TCavityProfile CavityProfile;
extern double DrawScale;

// Profile, drawing, table: the three steps of every change of an input. An
// exception ends it at the failing step.
void Recalculate();
void UpdateProfile();
void DrawCrossSection();
void FillTareTable();

} // namespace torotare::window
