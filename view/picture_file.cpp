#include "view/picture_file.h"

#include "model/errors.h"
#include "save/save_file.h"
#include "view/cross_section.h"
#include "view/qimage_canvas.h"

#include <QFile>
#include <QImageWriter>

namespace torotare::view {

namespace {

[[noreturn]] void FailToWrite(const std::string& path, const QString& reason) {
  throw Exception("Cannot write the picture \"" + path + "\": " + reason.toStdString());
}

} // namespace

void WriteCrossSectionPng(const TCavityProfile& profile, double scale, const std::string& path) {
  QImage image = MakePictureImage();
  TQImageCanvas canvas(image);
  DrawProfile(canvas, profile, scale);

  // Through the one save path: a failure leaves any earlier file of that
  // name as it was, and nothing of ours beside it.
  save::SaveFile(path, [&](const save::TSaveSpace& space) {
    QFile file(QString::fromStdString(space.FilePath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      FailToWrite(path, file.errorString());
    QImageWriter writer(&file, "png");
    if (!writer.write(image))
      FailToWrite(path, writer.errorString());
    // Writes are buffered and their errors sticky: a full disk shows here.
    if (!file.flush() || file.error() != QFileDevice::NoError)
      FailToWrite(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
      FailToWrite(path, file.errorString());
  });
}

} // namespace torotare::view
