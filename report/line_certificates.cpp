#include "report/line_certificates.h"

#include "report/report_files.h"

namespace torotare::report {

void WriteLineCertificates(const std::string& pdfPath, const std::vector<line::TModelSummary>& models,
                           double fillLimitPercent, const TTolerances& tolerances,
                           const std::optional<TMounting>& mounting, const TReportLocale& locale,
                           const line::TLineProgress& progress) {
  auto model = models.begin();
  WriteCertificatesPdf(pdfPath, CertificateTitle(""),
                               [&](TCertificateInput& input) {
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
}

} // namespace torotare::report
