#include "report/line_certificates.h"

#include "line/csv_records.h"
#include "report/report_files.h"
#include "report/title_text.h"
#include "run/assembly.h"
#include "save/save_error.h"

namespace torotare::report {

void WriteLineCertificates(const std::string& pdfPath, const std::vector<line::TModelSummary>& models,
                           const run::TRun& lineRun, const TReportLocale& locale,
                           const line::TLineProgress& progress) {
  // Before any model: a failure here is no model's.
  CheckReportFonts();
  auto model = models.begin();
  try {
    WriteCertificatesPdf(
        pdfPath, CertificateTitle(""),
        [&]() -> std::shared_ptr<const run::TAssembly> {
          if (model == models.end())
            return nullptr;
          if (progress)
            progress(static_cast<std::size_t>(model - models.begin()), models.size());
          run::TRun run = lineRun;
          run.Tank = model->Tank;
          run.Step = {TLengthUnit::Millimetre, model->LevelStepMm};
          run.Serial = model->Name;
          run.SetTolerances(model->Tolerances.Over(lineRun.Tolerances()));
          run.Asked = {.Certificate = true};
          ++model;
          return std::make_shared<const run::TAssembly>(std::move(run));
        },
        locale);
  } catch (const save::ESaveError&) {
    throw;
  } catch (const Exception& e) {
    // A model's certificate that cannot be made (its name too wide for the
    // title): the model given last, named by its line.
    if (model == models.begin())
      throw;
    const line::TModelSummary& failed = *(model - 1);
    throw Exception("the model on line " + std::to_string(failed.LineNumber) + ", '" + line::ShortText(failed.Name) +
                    "': " + e.GetMessage());
  }
}

} // namespace torotare::report
