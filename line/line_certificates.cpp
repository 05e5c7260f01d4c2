#include "line/line_certificates.h"

#include "line/csv_records.h"
#include "report/report_files.h"
#include "report/title_text.h"
#include "save/save_error.h"

namespace torotare::line {

void WriteLineCertificates(const std::string& pdfPath, const std::vector<TModelSummary>& models,
                           double fillLimitPercent, const TTolerances& tolerances,
                           const std::optional<TMounting>& mounting, const report::TReportLocale& locale,
                           const TLineProgress& progress) {
  // Before any model: a failure here is no model's.
  report::CheckReportFonts();
  auto model = models.begin();
  try {
    report::WriteCertificatesPdf(pdfPath, report::CertificateTitle(""),
                                 [&](report::TCertificateInput& input) {
                                   if (model == models.end())
                                     return false;
                                   if (progress)
                                     progress(static_cast<std::size_t>(model - models.begin()), models.size());
                                   input.Tank = model->Tank;
                                   input.LevelStepMm = model->LevelStepMm;
                                   input.Serial = model->Name;
                                   input.FillPercent = fillLimitPercent;
                                   input.Calibration.Tolerances = model->Tolerances.Over(tolerances);
                                   input.Mounting = mounting;
                                   ++model;
                                   return true;
                                 },
                                 locale);
  } catch (const save::ESaveError&) {
    throw;
  } catch (const Exception& e) {
    // A model's certificate that cannot be made (its name too wide for the
    // title): the model given last, named by its line.
    if (model == models.begin())
      throw;
    const TModelSummary& failed = *(model - 1);
    throw Exception("the model on line " + std::to_string(failed.LineNumber) + ", '" + ShortText(failed.Name) +
                    "': " + e.GetMessage());
  }
}

} // namespace torotare::line
