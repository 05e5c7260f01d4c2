#include "workbook/workbook_save.h"

#include "workbook/sheet_checks.h"
#include "workbook/xls_writer.h"
#include "workbook/xlsx_writer.h"
#include "save/save_error.h"
#include "save/save_file.h"

#include <cerrno>
#include <new>

namespace torotare::workbook {

const TSheetLimits& LimitsOf(TFileFormat format) { return format == TFileFormat::Xls ? XlsLimits : XlsxLimits; }

int SheetReadsOf(TFileFormat format) { return format == TFileFormat::Xls ? 3 : 2; }

void SaveWorkbook(const TWorkbookSource& book, const std::string& path, TFileFormat format) {
  try {
    const std::vector<TSheetFacts> facts = CheckWorkbook(book, LimitsOf(format));
    save::SaveFile(path, [&](const save::TSaveSpace& space) {
      if (format == TFileFormat::Xls)
        WriteXls(book, facts, space, path);
      else
        WriteXlsx(book, facts, space, path);
    });
  } catch (const std::bad_alloc&) {
    // By now the save has removed whatever it had written.
    throw save::ESaveError(save::WriteErrorMessage(path, ENOMEM));
  }
}

void SaveWorkbook(std::span<const TSheet> sheets, const std::string& path, TFileFormat format) {
  SaveWorkbook(TSheetList(sheets), path, format);
}

void SaveWorkbook(const TSheet& sheet, const std::string& path, TFileFormat format) {
  SaveWorkbook(std::span<const TSheet>(&sheet, 1), path, format);
}

} // namespace torotare::workbook
