#pragma once

#include "line/line_summary.h"
#include "line/line_workbook.h"
#include "report/certificate.h"
#include "run/run.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace torotare::tools {

// A product line's work, off the user-interface thread: reading the file and
// computing its models, then writing its workbook and certificates. It tells
// its progress and its end through signals, which arrive on the thread that
// made the job; the user interface goes on meanwhile. One task at a time.
//
// Cancel stops the task at the next model. A write stopped, or failed,
// leaves no file half-written and every old file as it was: the workbook and
// the certificates are written both or neither (save::TSaveTogether).
class TProductLineJob final : public QObject {
  Q_OBJECT

public:
  enum class TStage { Reading, Workbook, Certificates };
  enum class TOutcome { Done, Failed, Cancelled };

  // Where a fault of the file lies, for a reader that shows it in place.
  struct TFault {
    QString Message;
    int LineNumber = 0; // 0: the file as a whole
    QString Column;     // empty: no single column
  };

  struct TFiles {
    std::string WorkbookPath; // none when empty
    line::TLineWorkbookLayout Layout = line::TLineWorkbookLayout::SheetPerModel;
    std::string PdfPath;      // none when empty
  };

  using TModels = std::vector<line::TModelSummary>;

  explicit TProductLineJob(QObject* parent = nullptr);
  // Cancels a task still running and waits for it to stop.
  ~TProductLineJob() override;

  bool Running() const { return Worker.joinable(); }

  // Reads `path` and computes each model with the fill limit, mounted as
  // `mounting` says. Finished brings the models (as far as they read, on a
  // fault) and the fault.
  void Read(const QString& path, double fillLimitPercent, const std::optional<TMounting>& mounting,
            TNumberFormat numbers);

  // Writes the files of `models`, each complete or not at all: a model's
  // certificate is the line's run `lineRun` (report::WriteLineCertificates) with
  // the model's tank, the workbook states the line's fill limit.
  void Write(std::shared_ptr<const TModels> models, const TFiles& files, QString fileName, const run::TRun& line,
             report::TReportLocale locale);

  void Cancel() { CancelRequested = true; }

  // After Finished of a Read: the models read, in file order, and the fault
  // that stopped the reading, if any.
  std::shared_ptr<const TModels> Models() const { return ReadModels; }
  const std::optional<TFault>& Fault() const { return ReadFault; }

signals:
  // `done` of `total` steps of `stage`; throttled to what a bar can show.
  void Progressed(torotare::tools::TProductLineJob::TStage stage, qint64 done, qint64 total);
  // Once per task. `message` says why for Failed.
  void Finished(torotare::tools::TProductLineJob::TOutcome outcome, const QString& message);

private:
  template <class TTask>
  void Start(TTask task);
  void Report(TStage stage, std::size_t done, std::size_t total);
  void Stopped(TOutcome outcome, QString message);

  std::thread Worker;
  std::atomic<bool> CancelRequested = false;
  std::shared_ptr<const TModels> ReadModels;
  std::optional<TFault> ReadFault;
  // The last step reported, so that a bar is not flooded with updates.
  std::atomic<long long> LastReportedPerMille = -1;
  std::atomic<int> LastReportedStage = -1;
};

} // namespace torotare::tools
