#include "view/picture_file.h"

#include "model/errors.h"
#include "view/cross_section.h"
#include "view/qimage_canvas.h"

#include <QImageWriter>
#include <QSaveFile>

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

  // QSaveFile writes beside the target and renames on commit, so a failure
  // halfway leaves any earlier file of that name as it was.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly))
    FailToWrite(path, file.errorString());
  QImageWriter writer(&file, "png");
  if (!writer.write(image)) {
    file.cancelWriting();
    FailToWrite(path, writer.errorString());
  }
  if (!file.commit())
    FailToWrite(path, file.errorString());
}

} // namespace torotare::view
