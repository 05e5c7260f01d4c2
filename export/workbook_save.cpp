#include "export/workbook_save.h"

#include "save/save_file.h"
#include "export/sheet_checks.h"
#include "export/xls_writer.h"
#include "export/xlsx_writer.h"

namespace torotare::xls {

const TSheetLimits& LimitsOf(TFileFormat format) { return format == TFileFormat::Xls ? XlsLimits : XlsxLimits; }

void SaveWorkbook(std::span<const TSheet> sheets, const std::string& path, TFileFormat format) {
  CheckSheetCount(sheets.size(), LimitsOf(format));
  for (const TSheet& sheet : sheets)
    CheckSheet(sheet, LimitsOf(format));
  save::SaveFile(path, [&](const save::TSaveSpace& space) {
    if (format == TFileFormat::Xls)
      WriteXls(sheets, space.FilePath, path);
    else
      WriteXlsx(sheets, space.FilePath, space.ScratchFolder, path);
  });
}

void SaveWorkbook(const TSheet& sheet, const std::string& path, TFileFormat format) {
  CheckSheet(sheet, LimitsOf(format));
  save::SaveFile(path, [&](const save::TSaveSpace& space) {
    if (format == TFileFormat::Xls)
      WriteXls(sheet, space.FilePath, path);
    else
      WriteXlsx(sheet, space.FilePath, space.ScratchFolder, path);
  });
}

} // namespace torotare::xls
