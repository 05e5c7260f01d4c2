#include "view/save_device.h"

namespace torotare::view {

TSaveDevice::TSaveDevice(save::TOutputFile& output) : Output(output) { open(QIODevice::WriteOnly); }

qint64 TSaveDevice::writeData(const char* data, qint64 size) {
  Output.Write(data, static_cast<std::size_t>(size));
  return size;
}

} // namespace torotare::view
