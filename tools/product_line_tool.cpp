#include "tools/product_line_tool.h"

#include "line/product_line.h"
#include "tools/tool_fields.h"
#include "model/number_text.h"
#include "platform/user_locale.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <variant>

namespace torotare::tools {

// --- the table of models

TLineModelsModel::TLineModelsModel(TNumberFormat numbers, QObject* parent)
    : QAbstractTableModel(parent), Numbers(std::move(numbers)) {
  SetModels(nullptr, std::nullopt, FillLimitPercent);
}

void TLineModelsModel::SetModels(std::shared_ptr<const TProductLineJob::TModels> models,
                                 std::optional<TProductLineJob::TFault> fault, double fillLimitPercent) {
  beginResetModel();
  Models = std::move(models);
  Fault = std::move(fault);
  Header.clear();
  Header.push_back(tr("Строка"));
  for (const std::string& name : line::SummaryHeader(fillLimitPercent, Numbers))
    Header.push_back(QString::fromStdString(name));
  endResetModel();
}

int TLineModelsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid())
    return 0;
  return static_cast<int>(Models ? Models->size() : 0) + (Fault ? 1 : 0);
}

int TLineModelsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Header.size());
}

int TLineModelsModel::ColumnOfFault() const {
  if (Fault)
    for (int column = 0; column < line::LineColumnCount; ++column)
      if (Fault->Column.toStdString() == line::LineColumnNames[static_cast<std::size_t>(column)])
        return column + 1;
  return 1; // a fault of the whole line shows under the model's name
}

QVariant TLineModelsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid())
    return {};
  const std::size_t count = Models ? Models->size() : 0;
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= count) { // the fault
    if (role == Qt::BackgroundRole)
      return QColor(255, 220, 220);
    if (role == Qt::ToolTipRole)
      return Fault->Message;
    if (role != Qt::DisplayRole)
      return {};
    if (index.column() == 0)
      return Fault->LineNumber > 0 ? QVariant(Fault->LineNumber) : QVariant();
    return index.column() == ColumnOfFault() ? QVariant(Fault->Message) : QVariant();
  }
  if (role == Qt::TextAlignmentRole)
    return index.column() >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
  if (role != Qt::DisplayRole)
    return {};
  const line::TModelSummary& model = (*Models)[row];
  if (index.column() == 0)
    return model.LineNumber;
  const line::TSummaryCell cell = line::SummaryCell(model, index.column() - 1);
  if (const auto* number = std::get_if<double>(&cell))
    return NumberText(*number, Numbers);
  return QString::fromStdString(std::string(std::get<std::string_view>(cell)));
}

QVariant TLineModelsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(Header.size()))
    return QAbstractTableModel::headerData(section, orientation, role);
  return Header[static_cast<std::size_t>(section)];
}

// --- the window

TProductLineTool::TProductLineTool(const TRunStore& store, TReportCurrent report, QWidget* parent)
    : QDialog(parent), Numbers(store.Settings().Numbers), Report(report),
      Settings(store.Settings()), ReadWith(Settings), Job(new TProductLineJob(this)),
      Models(new TLineModelsModel(Numbers, this)) {
  setObjectName("ProductLineTool");
  setWindowTitle(tr("Модельный ряд"));
  auto* layout = new QVBoxLayout(this);

  auto* fileRow = new QHBoxLayout;
  auto* fileLabel = new QLabel(tr("&Файл:"), this);
  File = new QLineEdit(this);
  File->setObjectName("LineFile");
  File->setPlaceholderText(tr("путь к файлу CSV; Enter читает его"));
  File->installEventFilter(this);
  fileLabel->setBuddy(File);
  auto* open = new QPushButton(tr("О&ткрыть…"), this);
  open->setObjectName("OpenLine");
  open->setAutoDefault(false);
  connect(open, &QPushButton::clicked, this, [this] { Guarded(Report, [this] { Browse(); }); });
  fileRow->addWidget(fileLabel);
  fileRow->addWidget(File, 1);
  fileRow->addWidget(open);
  layout->addLayout(fileRow);

  Table = new QTableView(this);
  Table->setObjectName("LineModels");
  Table->setModel(Models);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->verticalHeader()->hide();
  Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(Table, 1);
  Error = MakeErrorLine(this);
  layout->addWidget(Error);

  auto* outputs = new QGroupBox(tr("Что записать"), this);
  auto* grid = new QGridLayout(outputs);
  const auto browseButton = [this](void (TProductLineTool::*browse)()) {
    auto* button = new QPushButton(QStringLiteral("…"), this);
    button->setAutoDefault(false);
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("……")) + 16);
    connect(button, &QPushButton::clicked, this, [this, browse] { Guarded(Report, [this, browse] { (this->*browse)(); }); });
    return button;
  };
  WantWorkbook = new QCheckBox(tr("&Рабочая книга:"), this);
  WantWorkbook->setObjectName("WantWorkbook");
  WantWorkbook->setChecked(true);
  WorkbookPath = new QLineEdit(this);
  WorkbookPath->setObjectName("WorkbookPath");
  Layout = new QComboBox(this);
  Layout->setObjectName("WorkbookLayout");
  Layout->addItem(tr("лист на модель"));
  Layout->addItem(tr("один длинный лист"));
  auto* layoutLabel = new QLabel(tr("&Листы:"), this);
  layoutLabel->setBuddy(Layout);
  grid->addWidget(WantWorkbook, 0, 0);
  grid->addWidget(WorkbookPath, 0, 1);
  grid->addWidget(browseButton(&TProductLineTool::BrowseWorkbook), 0, 2);
  grid->addWidget(layoutLabel, 0, 3);
  grid->addWidget(Layout, 0, 4);
  WantPdf = new QCheckBox(tr("&Сертификаты (PDF):"), this);
  WantPdf->setObjectName("WantPdf");
  PdfPath = new QLineEdit(this);
  PdfPath->setObjectName("PdfPath");
  grid->addWidget(WantPdf, 1, 0);
  grid->addWidget(PdfPath, 1, 1);
  grid->addWidget(browseButton(&TProductLineTool::BrowsePdf), 1, 2);
  grid->setColumnStretch(1, 1);
  layout->addWidget(outputs);
  for (QCheckBox* box : {WantWorkbook, WantPdf})
    connect(box, &QCheckBox::toggled, this, &TProductLineTool::UpdateButtons);
  for (QLineEdit* path : {WorkbookPath, PdfPath})
    connect(path, &QLineEdit::textChanged, this, &TProductLineTool::UpdateButtons);

  Progress = new QProgressBar(this);
  Progress->setObjectName("LineProgress");
  Progress->setRange(0, 1000);
  Progress->setValue(0);
  Progress->setTextVisible(false);
  layout->addWidget(Progress);
  Status = new QLabel(this);
  Status->setObjectName("LineStatus");
  layout->addWidget(Status);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  RunButton = buttons->addButton(tr("&Записать"), QDialogButtonBox::ActionRole);
  RunButton->setObjectName("RunLine");
  RunButton->setDefault(true);
  CancelButton = buttons->addButton(tr("От&мена"), QDialogButtonBox::ActionRole);
  CancelButton->setObjectName("CancelLine");
  CancelButton->setAutoDefault(false);
  connect(RunButton, &QPushButton::clicked, this, [this] { Guarded(Report, [this] { Run(); }); });
  connect(CancelButton, &QPushButton::clicked, Job, &TProductLineJob::Cancel);
  connect(buttons, &QDialogButtonBox::rejected, this, &TProductLineTool::close);
  layout->addWidget(buttons);

  connect(Job, &TProductLineJob::Progressed, this, &TProductLineTool::Progressed);
  connect(Job, &TProductLineJob::Finished, this, &TProductLineTool::Finished);
  connect(&store, &TRunStore::Changed, this, &TProductLineTool::SettingsChanged);
  resize(900, 560);
  UpdateButtons();
}

TProductLineTool::~TProductLineTool() = default;

void TProductLineTool::UpdateButtons() {
  const bool running = Job->Running();
  const bool anything = (WantWorkbook->isChecked() && !WorkbookPath->text().trimmed().isEmpty()) ||
                        (WantPdf->isChecked() && !PdfPath->text().trimmed().isEmpty());
  const bool readWell = Job->Models() && !Job->Models()->empty() && !Job->Fault();
  RunButton->setEnabled(!running && readWell && anything);
  CancelButton->setEnabled(running);
}

void TProductLineTool::Browse() {
  const QString path = AskOpenPath(this, tr("Модельный ряд"), {tr("Таблица CSV (*.csv)"), tr("Все файлы (*)")});
  if (!path.isEmpty())
    Open(path);
}

void TProductLineTool::Open(const QString& path) {
  if (Job->Running())
    return;
  Path = path;
  File->setText(QDir::toNativeSeparators(path));
  // The outputs go beside the file, unless the user chose other names.
  const QFileInfo info(path);
  const QString base = info.dir().filePath(info.completeBaseName());
  const auto propose = [](QLineEdit& field, QString& proposed, const QString& name) {
    if (field.text().isEmpty() || field.text() == proposed)
      field.setText(name);
    proposed = name;
  };
  propose(*WorkbookPath, ProposedWorkbook, base + QStringLiteral(".xlsx"));
  propose(*PdfPath, ProposedPdf, base + QStringLiteral(".pdf"));
  Models->SetModels(nullptr, std::nullopt, Settings.FillLimitPercent);
  ShowErrorLine(*Error, {});
  Writing = false;
  ReadWith = Settings;
  Progress->setValue(0);
  Status->setText(tr("Чтение…"));
  Job->Read(path, ReadWith.FillLimitPercent, ReadWith.Mounting(), Numbers);
  UpdateButtons();
}

void TProductLineTool::BrowseWorkbook() {
  const QString path = AskSavePath(this, tr("Рабочая книга"),
                                   {tr("Книга Excel (*.xlsx)"), tr("Книга Excel 97-2003 (*.xls)")},
                                   WorkbookPath->text());
  if (!path.isEmpty())
    WorkbookPath->setText(path);
}

void TProductLineTool::BrowsePdf() {
  const QString path = AskSavePath(this, tr("Сертификаты"), {tr("Документ PDF (*.pdf)")}, PdfPath->text());
  if (!path.isEmpty())
    PdfPath->setText(path);
}

void TProductLineTool::Run() {
  if (Job->Running() || !Job->Models() || Job->Fault())
    return;
  TProductLineJob::TFiles files;
  if (WantWorkbook->isChecked())
    files.WorkbookPath = QFile::encodeName(WorkbookPath->text().trimmed()).toStdString();
  files.Layout = Layout->currentIndex() == 1 ? line::TLineWorkbookLayout::LongSheet
                                             : line::TLineWorkbookLayout::SheetPerModel;
  if (WantPdf->isChecked())
    files.PdfPath = QFile::encodeName(PdfPath->text().trimmed()).toStdString();
  if (files.WorkbookPath.empty() && files.PdfPath.empty())
    return;
  Writing = true;
  WritingBoth = !files.WorkbookPath.empty() && !files.PdfPath.empty();
  ShowErrorLine(*Error, {});
  Progress->setValue(0);
  Status->setText(tr("Запись…"));
  const report::TReportLocale locale{QString::fromStdString(platform::UserDateToday())};
  // The models as read, the certificates with the tolerances set now.
  run::TRun line = ReadWith;
  line.SetTolerances(Settings.Tolerances());
  Job->Write(Job->Models(), files, Path, line, locale);
  UpdateButtons();
}

void TProductLineTool::Progressed(TProductLineJob::TStage stage, qint64 done, qint64 total) {
  // One bar for the whole write, never running back: with both files chosen
  // the workbook fills the first fifth, the certificates (several times the
  // work) the rest.
  const qint64 permille = total > 0 ? 1000 * done / total : 0;
  if (!WritingBoth || stage == TProductLineJob::TStage::Reading)
    Progress->setValue(static_cast<int>(permille));
  else if (stage == TProductLineJob::TStage::Workbook)
    Progress->setValue(static_cast<int>(permille / 5));
  else
    Progress->setValue(static_cast<int>(200 + permille * 4 / 5));
  switch (stage) {
  case TProductLineJob::TStage::Reading:
    Status->setText(tr("Чтение: %1 %").arg(total > 0 ? 100 * done / total : 0));
    break;
  case TProductLineJob::TStage::Workbook:
    Status->setText(tr("Рабочая книга: %1 %").arg(total > 0 ? 100 * done / total : 0));
    break;
  case TProductLineJob::TStage::Certificates:
    Status->setText(tr("Сертификаты: %1 из %2").arg(done + 1).arg(total));
    break;
  }
}

void TProductLineTool::Finished(TProductLineJob::TOutcome outcome, const QString& message) {
  const bool wasWriting = Writing;
  Writing = false;
  // The bar tells a write's progress: full when the files are written, empty
  // again once a file has been read.
  Progress->setValue(wasWriting && outcome == TProductLineJob::TOutcome::Done ? 1000 : 0);
  if (!wasWriting) {
    Models->SetModels(Job->Models(), Job->Fault(), ReadWith.FillLimitPercent);
    if (const auto& fault = Job->Fault()) {
      ShowErrorLine(*Error, fault->Message);
      Status->setText(tr("Файл не прочитан: записывать нечего."));
      const QModelIndex at = Models->index(Models->rowCount() - 1, Models->ColumnOfFault());
      Table->scrollTo(at);
      Table->setCurrentIndex(at);
    } else if (outcome == TProductLineJob::TOutcome::Done) {
      Status->setText(tr("Моделей: %1").arg(Job->Models() ? Job->Models()->size() : 0));
    } else if (outcome == TProductLineJob::TOutcome::Cancelled) {
      Status->setText(tr("Чтение отменено."));
    } else {
      ShowErrorLine(*Error, message);
      Status->setText(tr("Файл не прочитан: записывать нечего."));
    }
  } else if (outcome == TProductLineJob::TOutcome::Done) {
    Status->setText(tr("Записано."));
  } else if (outcome == TProductLineJob::TOutcome::Cancelled) {
    Status->setText(tr("Отменено: файлы остались как были."));
  } else {
    ShowErrorLine(*Error, message);
    Status->setText(tr("Не записано: файлы остались как были."));
  }
  UpdateButtons();
}

void TProductLineTool::SettingsChanged(const run::TRun& settings) {
  Settings = settings;
  // The summary states the fill limit: a new one reads the file again.
  if (!Path.isEmpty() && !Job->Running() && Settings.FillLimitPercent != ReadWith.FillLimitPercent)
    Open(Path);
}

// Enter in the file's field reads the file typed there, and only that: the
// dialog's default button would write the files of the one read before.
bool TProductLineTool::eventFilter(QObject* watched, QEvent* event) {
  if (watched == File && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      const QString path = File->text().trimmed();
      if (!path.isEmpty())
        Open(QDir::fromNativeSeparators(path));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TProductLineTool::reject() {
  // Escape stops a run first; once nothing runs, it closes.
  if (Job->Running()) {
    Job->Cancel();
    return;
  }
  QDialog::reject();
}

void TProductLineTool::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  GiveBackActivation(parentWidget());
}

void TProductLineTool::closeEvent(QCloseEvent* event) {
  Job->Cancel(); // closing abandons the run; the old files stay
  QDialog::closeEvent(event);
}

} // namespace torotare::tools
