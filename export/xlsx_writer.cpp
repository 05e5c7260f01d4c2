#include "export/xlsx_writer.h"

#include <cerrno>
#include <clocale>
#include <memory>

#include <locale.h>

#include <xlsxwriter.h>

#include "export/atomic_file.h"
#include "export/workbook.h"

namespace torotare::workbook {
namespace {

struct TWorkbookFree {
  // Frees without writing: a workbook abandoned on a failure has nothing to save.
  void operator()(lxw_workbook* book) const { lxw_workbook_free(book); }
};
using TWorkbookPtr = std::unique_ptr<lxw_workbook, TWorkbookFree>;

// libxlsxwriter prints numbers with the C library, which follows LC_NUMERIC;
// Qt's application object sets that from the user's locale, and under ru_RU a
// cell would hold "0,379", which no spreadsheet reads as a number. While one
// lives, this thread formats numbers as "C" does; the rest of the process and
// the other categories are left as they are.
class TCNumbers {
public:
  TCNumbers() {
    const locale_t current = duplocale(uselocale(static_cast<locale_t>(nullptr)));
    if (current == static_cast<locale_t>(nullptr))
      return;
    Numbers = newlocale(LC_NUMERIC_MASK, "C", current);
    if (Numbers == static_cast<locale_t>(nullptr)) {
      freelocale(current);
      return;
    }
    Previous = uselocale(Numbers);
  }
  ~TCNumbers() {
    if (Numbers == static_cast<locale_t>(nullptr))
      return;
    uselocale(Previous);
    freelocale(Numbers);
  }
  TCNumbers(const TCNumbers&) = delete;
  TCNumbers& operator=(const TCNumbers&) = delete;

private:
  locale_t Numbers = static_cast<locale_t>(nullptr);
  locale_t Previous = static_cast<locale_t>(nullptr);
};

void WriteCells(lxw_worksheet* worksheet, const TSheet& sheet) {
  // Row by row, as the constant-memory mode requires.
  for (int row = 0; row < sheet.RowCount; ++row)
    for (int col = 0; col < sheet.ColCount; ++col) {
      const TCell& cell = sheet.At(row, col);
      lxw_error error = LXW_NO_ERROR;
      if (cell.Kind == TCell::TKind::Number)
        error = worksheet_write_number(worksheet, row, static_cast<lxw_col_t>(col), cell.Number, nullptr);
      else if (cell.Kind == TCell::TKind::Text && !cell.Text.empty())
        error = worksheet_write_string(worksheet, row, static_cast<lxw_col_t>(col), cell.Text.c_str(), nullptr);
      if (error != LXW_NO_ERROR)
        throw EWorkbookError("Cell " + CellReference(row, col) + " could not be written. " + lxw_strerror(error));
    }
}

// libxlsxwriter takes texts as C strings: one that starts with NUL is no text
// to it, and it leaves that cell out.
bool HasCellsToWrite(const TSheet& sheet) {
  for (const TCell& cell : sheet.Cells)
    if (cell.Kind == TCell::TKind::Number || (cell.Kind == TCell::TKind::Text && cell.Text.c_str()[0] != '\0'))
      return true;
  return false;
}

void WriteXlsxFile(const TSheet& sheet, const std::string& path, const std::string& tempPath) {
  const TCNumbers numbers;
  // Constant memory streams each finished row to a temporary file instead of
  // keeping the whole grid, which keeps a 65,000-row export fast. libxlsxwriter
  // closes that file only when some row went into it, so a sheet with nothing
  // to write is kept in memory rather than leak an open file on every save.
  lxw_workbook_options options{};
  options.constant_memory = HasCellsToWrite(sheet) ? LXW_TRUE : LXW_FALSE;
  TWorkbookPtr book(workbook_new_opt(tempPath.c_str(), &options));
  if (!book) throw EWorkbookError("There is not enough memory to save \"" + path + "\".");

  lxw_worksheet* worksheet = workbook_add_worksheet(book.get(), sheet.Name.c_str());
  if (!worksheet) {
    const lxw_error nameError = workbook_validate_sheet_name(book.get(), sheet.Name.c_str());
    if (nameError != LXW_NO_ERROR)
      throw EWorkbookError("The sheet name \"" + sheet.Name + "\" cannot be used. " + lxw_strerror(nameError) +
                           " Choose another name.");
    // With a valid name only the row store in the system's temporary folder can fail.
    throw EWorkbookError(
        "The workbook could not be prepared: the system's temporary folder is not writable or is full. Free some "
        "space there and try again.");
  }
  WriteCells(worksheet, sheet);

  errno = 0;
  // workbook_close frees the workbook whatever it returns.
  const lxw_error error = workbook_close(book.release());
  if (error == LXW_NO_ERROR) return;
  const int systemError = errno;
  if (systemError == ENOSPC || systemError == EDQUOT) throw EWorkbookError(WriteErrorMessage(path, systemError));
  throw EWorkbookError("The file \"" + path + "\" could not be saved. " + lxw_strerror(error) +
                       " Check the disk and try again.");
}

} // namespace

void SaveXlsx(const TSheet& sheet, const std::string& path) {
  CheckSheet(sheet, TFileFormat::Xlsx);
  WriteFileAtomically(path, [&](const std::string& tempPath) { WriteXlsxFile(sheet, path, tempPath); });
}

} // namespace torotare::workbook
