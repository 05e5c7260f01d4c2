#include "export/xlsx_writer.h"

#include "export/quiet_stderr.h"
#include "export/save_error.h"
#include "export/xlsx_check.h"

#include <cerrno>
#include <clocale>
#include <memory>

#include <locale.h>

#include <xlsxwriter.h>

namespace torotare::xls {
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

// Returns how many rows received a cell.
long WriteCells(lxw_worksheet* worksheet, const TSheet& sheet) {
  long rows = 0;
  // Row by row, as the constant-memory mode requires.
  for (int row = 0; row < sheet.RowCount; ++row) {
    bool any = false;
    for (int col = 0; col < sheet.ColCount; ++col) {
      const TCell& cell = sheet.At(row, col);
      if (!cell.Written()) continue;
      const lxw_error error =
          cell.Kind == TCell::TKind::Number
              ? worksheet_write_number(worksheet, row, static_cast<lxw_col_t>(col), cell.Number, nullptr)
              : worksheet_write_string(worksheet, row, static_cast<lxw_col_t>(col), cell.Text.c_str(), nullptr);
      if (error != LXW_NO_ERROR)
        throw ESaveError("Cell " + CellReference(row, col) + " could not be written. " + lxw_strerror(error));
      any = true;
    }
    rows += any ? 1 : 0;
  }
  return rows;
}

bool HasCellsToWrite(const TSheet& sheet) {
  for (const TCell& cell : sheet.Cells)
    if (cell.Written()) return true;
  return false;
}

} // namespace

void WriteXlsx(const TSheet& sheet, const std::string& file, const std::string& scratchFolder,
               const std::string& shownPath) {
  const std::string quoted = "\"" + shownPath + "\"";
  long rowsWithCells = 0;
  {
    const TQuietStderr quiet;
    const TCNumbers numbers;
    // Constant memory streams each finished row to a temporary file instead
    // of keeping the whole grid. libxlsxwriter closes that file only when some
    // row went into it, so a sheet with nothing to write is kept in memory
    // rather than leak an open file on every save. Its temporary files go to
    // the save's own folder, on the target's disk, which the save removes.
    lxw_workbook_options options{};
    options.constant_memory = HasCellsToWrite(sheet) ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = const_cast<char*>(scratchFolder.c_str());
    TWorkbookPtr book(workbook_new_opt(file.c_str(), &options));
    if (!book) throw ESaveError("There is not enough memory to save " + quoted + ".");

    lxw_worksheet* worksheet = workbook_add_worksheet(book.get(), sheet.Name.c_str());
    // The name passed the sheet checks, so only the row store can fail here.
    if (!worksheet)
      throw ESaveError("The workbook " + quoted +
                       " could not be prepared: its folder is not writable or is full. Free some space there and "
                       "try again.");
    rowsWithCells = WriteCells(worksheet, sheet);

    errno = 0;
    // workbook_close frees the workbook whatever it returns.
    const lxw_error error = workbook_close(book.release());
    if (error != LXW_NO_ERROR) {
      const int systemError = errno;
      if (systemError == ENOSPC || systemError == EDQUOT) throw ESaveError(WriteErrorMessage(shownPath, systemError));
      throw ESaveError("The file " + quoted + " could not be saved. " + lxw_strerror(error) +
                       " Check the disk and try again.");
    }
  }
  if (const std::string problem = XlsxPackageProblem(file, rowsWithCells); !problem.empty())
    throw ESaveError("The file " + quoted + " could not be saved: the workbook written came out incomplete (" +
                     problem + "), which a full disk can cause. Free some space or choose another folder.");
}

} // namespace torotare::xls
