#include "export/xlsx_writer.h"

#include "export/quiet_stderr.h"
#include "save/save_error.h"
#include "export/xlsx_check.h"

#include <cerrno>
#include <clocale>
#include <memory>
#include <vector>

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
// lives, this thread runs in the plain "C" locale; the rest of the process is
// left as it is. The library handles its UTF-8 texts as bytes, so no other
// category matters to it. One "C" locale serves every save: a locale built
// from the user's with only LC_NUMERIC replaced costs glibc a composite name
// that its freelocale does not give back.
class TCNumbers {
public:
  TCNumbers() {
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (plain != static_cast<locale_t>(nullptr))
      Previous = uselocale(plain);
  }
  ~TCNumbers() {
    if (Previous != static_cast<locale_t>(nullptr))
      uselocale(Previous);
  }
  TCNumbers(const TCNumbers&) = delete;
  TCNumbers& operator=(const TCNumbers&) = delete;

private:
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
        throw save::ESaveError("Cell " + CellReference(row, col) + " could not be written. " + lxw_strerror(error));
      any = true;
    }
    rows += any ? 1 : 0;
  }
  return rows;
}

bool HasCellsToWrite(std::span<const TSheet> sheets) {
  for (const TSheet& sheet : sheets)
    for (const TCell& cell : sheet.Cells)
      if (cell.Written()) return true;
  return false;
}

} // namespace

void WriteXlsx(const TSheet& sheet, const std::string& file, const std::string& scratchFolder,
               const std::string& shownPath) {
  WriteXlsx(std::span<const TSheet>(&sheet, 1), file, scratchFolder, shownPath);
}

void WriteXlsx(std::span<const TSheet> sheets, const std::string& file, const std::string& scratchFolder,
               const std::string& shownPath) {
  const std::string quoted = "\"" + shownPath + "\"";
  std::vector<long> rowsWithCells;
  {
    const TQuietStderr quiet;
    const TCNumbers numbers;
    // Constant memory streams each finished row to a temporary file instead
    // of keeping the whole grid. libxlsxwriter closes that file only when some
    // row went into it, so a sheet with nothing to write is kept in memory
    // rather than leak an open file on every save. Its temporary files go to
    // the save's own folder, on the target's disk, which the save removes.
    lxw_workbook_options options{};
    options.constant_memory = HasCellsToWrite(sheets) ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = const_cast<char*>(scratchFolder.c_str());
    TWorkbookPtr book(workbook_new_opt(file.c_str(), &options));
    if (!book) throw save::ESaveError("There is not enough memory to save " + quoted + ".");

    // Each sheet in turn, all of its rows before the next: constant memory
    // keeps one row of one sheet and streams the rest to the sheet's file.
    for (const TSheet& sheet : sheets) {
      lxw_worksheet* worksheet = workbook_add_worksheet(book.get(), sheet.Name.c_str());
      // The name passed the sheet checks, so only the row store can fail here.
      if (!worksheet)
        throw save::ESaveError("The workbook " + quoted +
                         " could not be prepared: its folder is not writable or is full. Free some space there and "
                         "try again.");
      rowsWithCells.push_back(WriteCells(worksheet, sheet));
    }

    errno = 0;
    // workbook_close frees the workbook whatever it returns.
    const lxw_error error = workbook_close(book.release());
    if (error != LXW_NO_ERROR) {
      const int systemError = errno;
      if (systemError == ENOSPC || systemError == EDQUOT) throw save::ESaveError(save::WriteErrorMessage(shownPath, systemError));
      throw save::ESaveError("The file " + quoted + " could not be saved. " + lxw_strerror(error) +
                       " Check the disk and try again.");
    }
  }
  if (const std::string problem = XlsxPackageProblem(file, rowsWithCells); !problem.empty())
    throw save::ESaveError("The file " + quoted + " could not be saved: the workbook written came out incomplete (" +
                     problem + "), which a full disk can cause. Free some space or choose another folder.");
}

} // namespace torotare::xls
