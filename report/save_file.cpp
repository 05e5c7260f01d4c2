#include "report/save_file.h"

#include "export/atomic_file.h"

namespace torotare::report {

void SaveFileAtomically(const std::string& path, const std::function<void(const std::string& tempPath)>& produce) {
  workbook::WriteFileAtomically(path, produce);
}

} // namespace torotare::report
