#pragma once

// Qt's writers (PNG, SVG, PDF) write a save's new file through this device,
// so that every byte they write goes through the save's checked output.

#include "save/save_file.h"

#include <QIODevice>

namespace torotare::view {

class TSaveDevice : public QIODevice {
public:
  // Opened for writing.
  explicit TSaveDevice(save::TOutputFile& output);

  bool isSequential() const override { return true; }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  // Takes every byte, written or, after a failure, dropped: the save fails
  // with the disk's own reason when the writer is done, where a failed write
  // would make a library say it in its words (libpng prints its own line).
  // A writer that goes on long checks the output's Failed() to stop early.
  qint64 writeData(const char* data, qint64 size) override;

private:
  save::TOutputFile& Output;
};

} // namespace torotare::view
