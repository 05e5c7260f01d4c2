#include "workbook/xls_writer.h"

#include "workbook/gsf_files.h"
#include "workbook/xls_stream.h"

#include <cerrno>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>

namespace torotare::workbook {

void WriteXls(const TWorkbookSource& book, std::span<const TSheetFacts> facts, const save::TSaveSpace& space,
              const std::string& shownPath) {
  TWrittenPart written("Workbook");
  {
    TFileSink sink(space, shownPath);
    TOutputPtr compound(GSF_OUTPUT(gsf_outfile_msole_new(sink.Output())));
    if (!compound) FailWriting(shownPath, ENOMEM);
    TOutputPtr workbook(gsf_outfile_new_child(GSF_OUTFILE(compound.get()), written.Name.c_str(), FALSE));
    if (!workbook) FailWriting(shownPath, ENOMEM);
    WriteXlsWorkbookStream(book, facts, [&](std::string_view piece) {
      written.Take(piece);
      errno = 0;
      if (!gsf_output_write(workbook.get(), piece.size(), reinterpret_cast<const guint8*>(piece.data())))
        FailWriting(shownPath, errno);
    });
    errno = 0;
    if (!gsf_output_close(workbook.get())) FailWriting(shownPath, errno);
    errno = 0;
    if (!gsf_output_close(compound.get())) FailWriting(shownPath, errno);
    sink.Close();
  }

  // The stream read back out of the finished file must be the one written.
  TObjectPtr<GsfInput> input = OpenToReadBack(space.FilePath, shownPath);
  GError* error = nullptr;
  TObjectPtr<GsfInfile> compound(gsf_infile_msole_new(input.get(), &error));
  if (error) g_error_free(error);
  if (!compound) FailIncomplete(shownPath, "its compound file directory cannot be read");
  TObjectPtr<GsfInput> stream(gsf_infile_child_by_name(compound.get(), written.Name.c_str()));
  if (!stream) FailIncomplete(shownPath, "the Workbook stream is missing");
  TWrittenPart seen(written.Name);
  if (!ReadToEnd(stream.get(), seen) || seen.Size != written.Size || seen.Crc != written.Crc)
    FailIncomplete(shownPath, "the Workbook stream differs from what was written");
}

} // namespace torotare::workbook
