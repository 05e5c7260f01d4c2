#include "tools/certificate_dialog.h"

#include "tools/certificate_print.h"
#include "tools/tool_fields.h"
#include "tools/tool_run.h"
#include "platform/user_locale.h"
#include "report/certificate.h"
#include "report/column_text.h"
#include "report/report_files.h"
#include "report/title_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace torotare::tools {

namespace {

std::unique_ptr<QPrinter> A4Printer() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageOrientation(QPageLayout::Portrait);
  printer->setDocName(QStringLiteral("torotare"));
  return printer;
}

QString OptionalText(const std::optional<double>& value, const TNumberFormat& numbers) {
  return value ? NumberText(*value, numbers) : QString();
}

// A tolerance of 0 is none: its field stays empty.
QString ToleranceText(double value, const TNumberFormat& numbers) {
  return value > 0 ? NumberText(value, numbers) : QString();
}

// A file name from the serial: the characters no file name takes become '_'.
QString FileNameFor(const std::string& serial, const QString& fallback, const QString& suffix) {
  QString name = QString::fromStdString(serial).trimmed();
  for (QChar& c : name)
    if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
      c = u'_';
  return (name.isEmpty() ? fallback : name) + suffix;
}

} // namespace

QString MountingSummary(const run::TRun& s, const TCavityProfile& profile) {
  QStringList parts;
  const auto number = [&](double value) { return NumberText(value, s.Numbers); };
  if (s.TiltDeg && *s.TiltDeg > 0)
    parts << QCoreApplication::translate("TCertificateDialog", "наклон %1° к %2°").arg(number(*s.TiltDeg), number(s.TiltTowardDeg));
  if (s.GaugeRadiusMm)
    parts << QCoreApplication::translate("TCertificateDialog", "датчик на радиусе %1 мм").arg(number(*s.GaugeRadiusMm));
  if (s.FloatArmMm)
    parts << QCoreApplication::translate("TCertificateDialog", "поплавок: ось на %1 мм, рычаг %2 мм")
                 .arg(number(s.FloatPivotMm.value_or(profile.Height / 2)), number(*s.FloatArmMm));
  return parts.join(QStringLiteral("; "));
}

TCertificateDialog::TCertificateDialog(const TTank& tank, TRunStore& store, TReportCurrent report, QWidget* parent)
    : QDialog(parent), Tank(tank), Store(store), Numbers(store.Settings().Numbers), Report(report),
      PreviewPrinter(A4Printer()), Printer(A4Printer()) {
  setObjectName("CertificateDialog");
  setWindowTitle(tr("Сертификат"));
  const run::TRun& s = Store.Settings();

  auto* columns = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  columns->addLayout(left);

  const auto field = [this](QFormLayout* form, const QString& label, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    form->addRow(label, edit);
    connect(edit, &QLineEdit::textChanged, this, &TCertificateDialog::FieldsChanged);
    return edit;
  };

  auto* main = new QFormLayout;
  left->addLayout(main);
  Serial = field(main, tr("Серийный &номер:"), "Serial", QString::fromStdString(s.Serial));
  FillLimit = field(main, tr("&Предел наполнения, %:"), "FillLimit", NumberText(s.FillLimitPercent, Numbers));

  // The units of every length and volume the certificate and the tools show.
  const auto unitBox = [this](const QString& label, const char* name, int count, int chosen,
                              const std::function<TUnits(int)>& unitsOf, tables::TQuantity quantity,
                              QFormLayout* form) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    for (int i = 0; i < count; ++i)
      box->addItem(report::UnitText(quantity, unitsOf(i)));
    box->setCurrentIndex(chosen);
    form->addRow(label, box);
    connect(box, &QComboBox::currentIndexChanged, this, &TCertificateDialog::FieldsChanged);
    return box;
  };
  LengthUnit = unitBox(tr("Единица дл&ины:"), "LengthUnit", 3, static_cast<int>(s.Numbers.Units.Length),
                       [](int i) { return TUnits{static_cast<TLengthUnit>(i), TVolumeUnit::Litre}; },
                       tables::TQuantity::Level, main);
  VolumeUnit = unitBox(tr("Единица объё&ма:"), "VolumeUnit", 4, static_cast<int>(s.Numbers.Units.Volume),
                       [](int i) { return TUnits{TLengthUnit::Millimetre, static_cast<TVolumeUnit>(i)}; },
                       tables::TQuantity::Volume, main);

  auto* tolerances = new QGroupBox(tr("Допуски"), this);
  auto* tolForm = new QFormLayout(tolerances);
  left->addWidget(tolerances);
  TolOuter = field(tolForm, tr("Наружный &диаметр, ± мм:"), "TolOuter", ToleranceText(s.TolOuterMm, Numbers));
  TolInner = field(tolForm, tr("&Внутренний диаметр, ± мм:"), "TolInner", ToleranceText(s.TolInnerMm, Numbers));
  TolHeight = field(tolForm, tr("В&ысота, ± мм:"), "TolHeight", ToleranceText(s.TolHeightMm, Numbers));
  TolWall = field(tolForm, tr("&Толщина стенки, ± мм:"), "TolWall", ToleranceText(s.TolWallMm, Numbers));

  auto* temperatures = new QGroupBox(tr("Температура"), this);
  auto* tempForm = new QFormLayout(temperatures);
  left->addWidget(temperatures);
  ReferenceTemperature = field(tempForm, tr("&Опорная температура, °C:"), "ReferenceTemperature",
                               NumberText(s.Shell().ReferenceTemperatureC, Numbers));
  Temperature = field(tempForm, tr("Температура &бака, °C:"), "Temperature", OptionalText(s.TemperatureC, Numbers));
  Temperature->setPlaceholderText(tr("опорная"));
  ShellExpansion = field(tempForm, tr("Коэффициент р&асширения, 1/K:"), "ShellExpansion",
                         NumberText(s.Shell().LinearExpansionPerK, Numbers));

  auto* water = new QGroupBox(tr("Проливка водой"), this);
  auto* waterForm = new QFormLayout(water);
  left->addWidget(water);
  WaterDraw = new QLineEdit(QString::fromStdString(s.WaterDrawPath), this);
  WaterDraw->setObjectName("WaterDraw");
  connect(WaterDraw, &QLineEdit::textChanged, this, &TCertificateDialog::FieldsChanged);
  auto* browse = new QPushButton(tr("Об&зор…"), this);
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, [this] { Guarded(Report, [this] { BrowseWaterDraw(); }); });
  auto* waterRow = new QHBoxLayout;
  waterRow->addWidget(WaterDraw);
  waterRow->addWidget(browse);
  auto* waterLabel = new QLabel(tr("&Файл проливки:"), this);
  waterLabel->setBuddy(WaterDraw);
  waterForm->addRow(waterLabel, waterRow);
  MaxDeviation = field(waterForm, tr("Допустимое отклон&ение, %:"), "MaxDeviation",
                       NumberText(s.MaxDeviation(), Numbers));

  Mounting = new QLabel(this);
  Mounting->setWordWrap(true);
  const QString mounting = MountingSummary(s, ProfileOf(Tank));
  Mounting->setText(mounting.isEmpty() ? QString() : tr("Установка: %1").arg(mounting));
  Mounting->setVisible(!mounting.isEmpty());
  left->addWidget(Mounting);

  // The pages beyond the tare table's, asked here each time: a float arm kept
  // in the settings asks for none.
  auto* pages = new QGroupBox(tr("Страницы"), this);
  auto* pagesLayout = new QVBoxLayout(pages);
  left->addWidget(pages);
  FloatPages = new QCheckBox(tr("Поп&лавок: таблица и шкала"), pages);
  FloatPages->setObjectName("FloatPages");
  FloatPages->setEnabled(s.FloatArmMm.has_value());
  pagesLayout->addWidget(FloatPages);
  StopValvePage = new QCheckBox(tr("&Запорный клапан: реальный предел наполнения"), pages);
  StopValvePage->setObjectName("StopValvePage");
  pagesLayout->addWidget(StopValvePage);
  connect(FloatPages, &QCheckBox::toggled, this, &TCertificateDialog::FieldsChanged);
  connect(StopValvePage, &QCheckBox::toggled, this, &TCertificateDialog::FieldsChanged);

  Error = MakeErrorLine(this);
  left->addWidget(Error);
  left->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  SaveButton = buttons->addButton(tr("&Сохранить PDF…"), QDialogButtonBox::AcceptRole);
  SaveButton->setObjectName("SavePdf");
  PrintButton = buttons->addButton(tr("Пе&чать…"), QDialogButtonBox::ActionRole);
  PrintButton->setObjectName("Print");
  SaveButton->setDefault(true);
  // Saving leaves the dialog open, for a second copy or a print.
  disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
  connect(SaveButton, &QPushButton::clicked, this, [this] { Guarded(Report, [this] { SavePdf(); }); });
  connect(PrintButton, &QPushButton::clicked, this, [this] { Guarded(Report, [this] { Print(); }); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  left->addWidget(buttons);

  auto* right = new QVBoxLayout;
  columns->addLayout(right, 1);
  Preview = new QPrintPreviewWidget(PreviewPrinter.get(), this);
  Preview->setObjectName("Preview");
  Preview->setViewMode(QPrintPreviewWidget::SinglePageView);
  Preview->setZoomMode(QPrintPreviewWidget::FitInView);
  Preview->setFocusPolicy(Qt::NoFocus);
  Preview->setMinimumSize(420, 560);
  connect(Preview, &QPrintPreviewWidget::paintRequested, this, &TCertificateDialog::PaintPreview);
  right->addWidget(Preview, 1);
  PageCount = new QLabel(this);
  PageCount->setObjectName("PageCount");
  right->addWidget(PageCount);

  PreviewDelay = new QTimer(this);
  PreviewDelay->setSingleShot(true);
  PreviewDelay->setInterval(300);
  connect(PreviewDelay, &QTimer::timeout, this, [this] {
    Preview->updatePreview();
    Preview->setCurrentPage(1);
    PageCount->setText(Valid ? tr("Страница 1 из %1").arg(Preview->pageCount()) : QString());
  });

  Serial->setFocus();
  FieldsChanged();
}

TCertificateDialog::~TCertificateDialog() = default;

run::TRun TCertificateDialog::ReadFields() const {
  run::TRun s = Store.Settings();
  const auto number = [this](QLineEdit* edit, const QString& name, std::optional<double> minimum = std::nullopt,
                             std::optional<double> maximum = std::nullopt) {
    return ReadNumberField(*edit, name, Numbers, minimum, maximum);
  };
  s.Serial = Serial->text().toStdString();
  report::CheckSerial(s.Serial);
  s.FillLimitPercent = number(FillLimit, tr("Предел наполнения"), 0, 100).value_or(torotare::FillLimitPercent);
  s.Numbers.Units = {static_cast<TLengthUnit>(LengthUnit->currentIndex()),
                     static_cast<TVolumeUnit>(VolumeUnit->currentIndex())};
  s.TolOuterMm = number(TolOuter, tr("Допуск наружного диаметра"), 0).value_or(0);
  s.TolInnerMm = number(TolInner, tr("Допуск внутреннего диаметра"), 0).value_or(0);
  s.TolHeightMm = number(TolHeight, tr("Допуск высоты"), 0).value_or(0);
  s.TolWallMm = number(TolWall, tr("Допуск толщины стенки"), 0).value_or(0);
  s.ReferenceTemperatureC = number(ReferenceTemperature, tr("Опорная температура"));
  s.TemperatureC = number(Temperature, tr("Температура бака"));
  s.ShellExpansionPerK = number(ShellExpansion, tr("Коэффициент расширения"));
  s.WaterDrawPath = WaterDraw->text().trimmed().toStdString();
  s.MaxDeviationPercent = number(MaxDeviation, tr("Допустимое отклонение"), 0);
  return s;
}

std::shared_ptr<const run::TAssembly> TCertificateDialog::Input(const run::TRun& settings) const {
  run::TAsked asked;
  asked.Certificate = true;
  asked.FloatPages = FloatPages->isEnabled() && FloatPages->isChecked();
  asked.StopValvePage = StopValvePage->isChecked();
  std::shared_ptr<const run::TAssembly> pieces = Assemble(ToolRun(settings, Tank, asked), Store);
  // What the certificate is made of, built now, so that what cannot be made
  // is said here and Save waits for a certificate that can.
  (void)pieces->Curve();
  (void)pieces->Uncertainty();
  if (asked.FloatPages)
    (void)pieces->Float();
  if (asked.StopValvePage)
    (void)pieces->StopValve();
  return pieces;
}

void TCertificateDialog::FieldsChanged() {
  try {
    // The settings as typed are kept and shared with the other tools even when
    // the water draw they name cannot be used: each tool then says why.
    const run::TRun settings = ReadFields();
    Store.Set(settings);
    Valid = Input(settings);
    ShowErrorLine(*Error, {});
  } catch (...) {
    Valid = nullptr;
    ShowErrorLine(*Error, CurrentErrorText());
  }
  SaveButton->setEnabled(Valid != nullptr);
  PrintButton->setEnabled(Valid != nullptr);
  if (Valid)
    PreviewDelay->start();
}

void TCertificateDialog::PaintPreview(QPrinter* printer) {
  if (!Valid)
    return;
  // Qt paints the preview from inside its own code: nothing may escape.
  try {
    const report::TReportLocale locale{QString::fromStdString(platform::UserDateToday())};
    report::PrintCertificate(*printer, *Valid, locale);
  } catch (...) {
    ShowErrorLine(*Error, CurrentErrorText());
  }
}

void TCertificateDialog::SavePdf() {
  if (!Valid)
    return;
  const std::shared_ptr<const run::TAssembly> input = Valid;
  const QString path = AskSavePath(this, tr("Сохранить сертификат"), {tr("Документ PDF (*.pdf)")},
                                   FileNameFor(input->Run().Serial, tr("сертификат"), QStringLiteral(".pdf")));
  if (path.isEmpty())
    return;
  const report::TReportLocale locale{QString::fromStdString(platform::UserDateToday())};
  report::WriteCertificatePdf(QFile::encodeName(path).toStdString(), *input, locale);
}

void TCertificateDialog::Print() {
  if (!Valid)
    return;
  const std::shared_ptr<const run::TAssembly> input = Valid;
  QPrintDialog dialog(Printer.get(), this);
  if (dialog.exec() != QDialog::Accepted)
    return;
  PrintCertificate(*input, *Printer);
}

void TCertificateDialog::BrowseWaterDraw() {
  const QString path = AskOpenPath(this, tr("Файл проливки"), {tr("Таблица CSV (*.csv)"), tr("Все файлы (*)")});
  if (!path.isEmpty())
    WaterDraw->setText(path);
}

} // namespace torotare::tools
