#include "report/line_certificates.h"

#include "report/report_files.h"
#include "run/assembly.h"

namespace torotare::report {

void WriteLineCertificates(const std::string& pdfPath, const std::vector<line::TModelSummary>& models,
                           const run::TRun& lineRun, const TReportLocale& locale,
                           const line::TLineProgress& progress) {
  auto model = models.begin();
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
        const TTolerances tolerances = model->Tolerances.Over(lineRun.Tolerances());
        run.TolOuterMm = tolerances.OuterDiameterMm;
        run.TolInnerMm = tolerances.InnerDiameterMm;
        run.TolHeightMm = tolerances.OverallHeightMm;
        run.TolWallMm = tolerances.WallThicknessMm;
        run.Asked = {.Certificate = true};
        ++model;
        return std::make_shared<const run::TAssembly>(std::move(run));
      },
      locale);
}

} // namespace torotare::report
