#pragma once

#include <QImage>
#include <QWidget>

namespace torotare::window {

// Shows a picture at its own size, one picture pixel per screen pixel, from
// the widget's top-left corner; whatever the window does not reach is cut off.
class TImage : public QWidget {
  Q_OBJECT

public:
  explicit TImage(QWidget* parent = nullptr);

  // The picture to draw on, created blank at the view's picture size the first
  // time it is asked for. It stays the same image for the whole run, so that
  // each drawing reuses its pixels.
  QImage& Picture();
  bool HasPicture() const { return !Image.isNull(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage Image;
};

} // namespace torotare::window
