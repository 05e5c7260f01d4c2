#include "main/image.h"

#include "view/qimage_canvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace torotare::window {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

QImage& TImage::Picture() {
  if (Image.isNull())
    Image = view::MakePictureImage();
  return Image;
}

void TImage::paintEvent(QPaintEvent* event) {
  if (Image.isNull())
    return;
  QPainter painter(this);
  const QRect area = event->rect() & Image.rect();
  painter.drawImage(area.topLeft(), Image, area);
}

} // namespace torotare::window
