#include "tools/product_line_job.h"

#include "report/line_certificates.h"
#include "line/product_line.h"
#include "model/errors.h"
#include "save/save_file.h"

#include <QFile>
#include <QMetaObject>

#include <filesystem>
#include <fstream>
#include <new>

namespace torotare::tools {

namespace {

// Thrown at the next model once Cancel is asked for; the save path puts
// every file back as it was on its way out.
struct TCancelled {};

QString MessageOfCurrentException() {
  try {
    throw;
  } catch (const Exception& e) {
    return QString::fromStdString(e.GetMessage());
  } catch (const std::bad_alloc&) {
    return QStringLiteral("not enough memory");
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

} // namespace

TProductLineJob::TProductLineJob(QObject* parent) : QObject(parent) {
  qRegisterMetaType<TStage>("torotare::tools::TProductLineJob::TStage");
  qRegisterMetaType<TOutcome>("torotare::tools::TProductLineJob::TOutcome");
}

TProductLineJob::~TProductLineJob() {
  CancelRequested = true;
  if (Worker.joinable())
    Worker.join();
}

template <class TTask>
void TProductLineJob::Start(TTask task) {
  if (Worker.joinable())
    return;
  CancelRequested = false;
  LastReportedPerMille = -1;
  LastReportedStage = -1;
  Worker = std::thread([this, task = std::move(task)]() mutable {
    TOutcome outcome = TOutcome::Done;
    QString message;
    try {
      task();
    } catch (const TCancelled&) {
      outcome = TOutcome::Cancelled;
    } catch (...) {
      outcome = TOutcome::Failed;
      message = MessageOfCurrentException();
    }
    // A cancel that comes after the last step changes nothing: the files
    // are written.
    QMetaObject::invokeMethod(this, [this, outcome, message] { Stopped(outcome, message); }, Qt::QueuedConnection);
  });
}

void TProductLineJob::Stopped(TOutcome outcome, QString message) {
  if (Worker.joinable())
    Worker.join();
  emit Finished(outcome, message);
}

// From the worker: a step, passed on when the bar would show it.
void TProductLineJob::Report(TStage stage, std::size_t done, std::size_t total) {
  if (CancelRequested)
    throw TCancelled();
  const long long perMille = total > 0 ? static_cast<long long>(1000.0 * done / total) : 0;
  if (LastReportedStage.exchange(static_cast<int>(stage)) == static_cast<int>(stage) &&
      LastReportedPerMille.exchange(perMille) == perMille)
    return;
  LastReportedPerMille = perMille;
  QMetaObject::invokeMethod(
      this,
      [this, stage, done, total] {
        emit Progressed(stage, static_cast<qint64>(done), static_cast<qint64>(total));
      },
      Qt::QueuedConnection);
}

void TProductLineJob::Read(const QString& path, double fillLimitPercent, const std::optional<TMounting>& mounting,
                           TNumberFormat numbers) {
  if (Running())
    return;
  ReadModels.reset();
  ReadFault.reset();
  const std::string file = QFile::encodeName(path).toStdString();
  Start([this, file, fillLimitPercent, mounting, numbers = std::move(numbers)] {
    auto models = std::make_shared<TModels>();
    std::optional<TFault> fault;
    const auto finish = [&] {
      QMetaObject::invokeMethod(
          this,
          [this, models, fault] {
            ReadModels = models;
            ReadFault = fault;
          },
          Qt::QueuedConnection);
    };
    try {
      // As the command line opens its file, with the same refusals.
      std::ifstream in = line::OpenProductLineFile(file);
      std::error_code error;
      const auto size = std::filesystem::file_size(file, error);
      line::TProductLineReader reader(in, file, numbers);
      line::SummarizeProductLine(reader, fillLimitPercent, mounting, [&](const line::TModelSummary& model) {
        models->push_back(model);
        const auto at = in.tellg();
        Report(TStage::Reading, at < 0 ? static_cast<std::size_t>(size) : static_cast<std::size_t>(at),
               static_cast<std::size_t>(size));
      });
    } catch (const line::EProductLineError& e) {
      fault = TFault{QString::fromStdString(e.GetMessage()), e.LineNumber(), QString::fromStdString(e.Column())};
      finish();
      throw;
    }
    finish();
  });
}

void TProductLineJob::Write(std::shared_ptr<const TModels> models, const TFiles& files, QString fileName,
                            const run::TRun& lineRun, report::TReportLocale locale) {
  if (Running() || !models)
    return;
  Start([this, models, files, name = fileName.toStdString(), lineRun, locale = std::move(locale)] {
    // Both files or neither, as the command line writes them.
    save::TSaveTogether together;
    if (!files.WorkbookPath.empty())
      line::WriteLineWorkbook(files.WorkbookPath, name, *models, lineRun.FillLimitPercent,
                              lineRun.Numbers, files.Layout,
                              [this](std::size_t done, std::size_t total) { Report(TStage::Workbook, done, total); });
    if (!files.PdfPath.empty())
      report::WriteLineCertificates(files.PdfPath, *models, lineRun, locale, [this](std::size_t done, std::size_t total) {
        Report(TStage::Certificates, done, total);
      });
    if (CancelRequested)
      throw TCancelled();
    together.Commit();
  });
}

} // namespace torotare::tools
