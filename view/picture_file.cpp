#include "view/picture_file.h"

#include "model/errors.h"
#include "save/save_error.h"
#include "save/save_file.h"
#include "view/cross_section.h"
#include "view/qimage_canvas.h"
#include "view/save_device.h"

#include <QImageWriter>

namespace torotare::view {

void WriteCrossSectionPng(const TCavityProfile& profile, double scale, const std::string& path) {
  QImage image = MakePictureImage();
  TQImageCanvas canvas(image);
  DrawProfile(canvas, profile, scale);

  // Through the one save path: a failure leaves any earlier file of that
  // name as it was, and nothing of ours beside it.
  save::SaveFile(path, [&](const save::TSaveSpace& space) {
    TSaveDevice file(*space.Output);
    QImageWriter writer(&file, "png");
    if (!writer.write(image))
      throw Exception("Cannot write the picture " + save::ShownName(path) + ": its PNG could not be made");
  });
}

} // namespace torotare::view
