#include "tools/certificate_dialog.h"

#include "tools/certificate_print.h"
#include "tools/tool_curve.h"
#include "tools/tool_fields.h"
#include "platform/user_locale.h"
#include "report/certificate.h"
#include "report/column_text.h"
#include "report/report_files.h"
#include "report/title_text.h"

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

QString OptionalText(const std::optional<double>& value, const std::string& separator) {
  return value ? NumberText(*value, separator) : QString();
}

// A tolerance of 0 is none: its field stays empty.
QString ToleranceText(double value, const std::string& separator) {
  return value > 0 ? NumberText(value, separator) : QString();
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

QString MountingSummary(const TToolSettings& s, const std::string& separator) {
  QStringList parts;
  const auto number = [&](double value) { return NumberText(value, separator); };
  if (s.TiltDeg > 0)
    parts << QCoreApplication::translate("TCertificateDialog", "наклон %1° к %2°").arg(number(s.TiltDeg), number(s.TiltTowardDeg));
  if (s.GaugeRadiusMm)
    parts << QCoreApplication::translate("TCertificateDialog", "датчик на радиусе %1 мм").arg(number(*s.GaugeRadiusMm));
  if (s.FloatArm)
    parts << QCoreApplication::translate("TCertificateDialog", "поплавок: ось на %1 мм, рычаг %2 мм")
                 .arg(number(s.FloatArm->PivotMm), number(s.FloatArm->ArmMm));
  return parts.join(QStringLiteral("; "));
}

TCertificateDialog::TCertificateDialog(const TTank& tank, TToolSettingsStore& settings, std::string decimalSeparator,
                                       TReportCurrent report, QWidget* parent)
    : QDialog(parent), Tank(tank), Store(settings), Separator(std::move(decimalSeparator)), Report(report),
      PreviewPrinter(A4Printer()), Printer(A4Printer()) {
  setObjectName("CertificateDialog");
  setWindowTitle(tr("Сертификат"));
  const TToolSettings& s = Store.Settings();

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
  FillLimit = field(main, tr("&Предел наполнения, %:"), "FillLimit", NumberText(s.FillLimitPercent, Separator));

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
  LengthUnit = unitBox(tr("Единица дл&ины:"), "LengthUnit", 3, static_cast<int>(s.Units.Length),
                       [](int i) { return TUnits{static_cast<TLengthUnit>(i), TVolumeUnit::Litre}; },
                       tables::TQuantity::Level, main);
  VolumeUnit = unitBox(tr("Единица объё&ма:"), "VolumeUnit", 4, static_cast<int>(s.Units.Volume),
                       [](int i) { return TUnits{TLengthUnit::Millimetre, static_cast<TVolumeUnit>(i)}; },
                       tables::TQuantity::Volume, main);

  auto* tolerances = new QGroupBox(tr("Допуски"), this);
  auto* tolForm = new QFormLayout(tolerances);
  left->addWidget(tolerances);
  TolOuter = field(tolForm, tr("Наружный &диаметр, ± мм:"), "TolOuter",
                   ToleranceText(s.Tolerances.OuterDiameterMm, Separator));
  TolInner = field(tolForm, tr("&Внутренний диаметр, ± мм:"), "TolInner",
                   ToleranceText(s.Tolerances.InnerDiameterMm, Separator));
  TolHeight = field(tolForm, tr("В&ысота, ± мм:"), "TolHeight", ToleranceText(s.Tolerances.OverallHeightMm, Separator));
  TolWall = field(tolForm, tr("&Толщина стенки, ± мм:"), "TolWall",
                  ToleranceText(s.Tolerances.WallThicknessMm, Separator));

  auto* temperatures = new QGroupBox(tr("Температура"), this);
  auto* tempForm = new QFormLayout(temperatures);
  left->addWidget(temperatures);
  ReferenceTemperature = field(tempForm, tr("&Опорная температура, °C:"), "ReferenceTemperature",
                               NumberText(s.ReferenceTemperatureC, Separator));
  Temperature = field(tempForm, tr("Температура &бака, °C:"), "Temperature", OptionalText(s.TemperatureC, Separator));
  Temperature->setPlaceholderText(tr("опорная"));
  ShellExpansion = field(tempForm, tr("Коэффициент р&асширения, 1/K:"), "ShellExpansion",
                         NumberText(s.ShellExpansionPerK, Separator));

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
                       NumberText(s.MaxDeviationPercent, Separator));

  Mounting = new QLabel(this);
  Mounting->setWordWrap(true);
  const QString mounting = MountingSummary(s, Separator);
  Mounting->setText(mounting.isEmpty() ? QString() : tr("Установка: %1").arg(mounting));
  Mounting->setVisible(!mounting.isEmpty());
  left->addWidget(Mounting);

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

TToolSettings TCertificateDialog::ReadFields() const {
  TToolSettings s = Store.Settings();
  const auto number = [this](QLineEdit* edit, const QString& name, std::optional<double> minimum = std::nullopt,
                             std::optional<double> maximum = std::nullopt) {
    return ReadNumberField(*edit, name, Separator, minimum, maximum);
  };
  s.Serial = Serial->text().toStdString();
  report::CheckSerial(s.Serial);
  s.FillLimitPercent = number(FillLimit, tr("Предел наполнения"), 0, 100).value_or(torotare::FillLimitPercent);
  s.Units = {static_cast<TLengthUnit>(LengthUnit->currentIndex()), static_cast<TVolumeUnit>(VolumeUnit->currentIndex())};
  s.Tolerances.OuterDiameterMm = number(TolOuter, tr("Допуск наружного диаметра"), 0).value_or(0);
  s.Tolerances.InnerDiameterMm = number(TolInner, tr("Допуск внутреннего диаметра"), 0).value_or(0);
  s.Tolerances.OverallHeightMm = number(TolHeight, tr("Допуск высоты"), 0).value_or(0);
  s.Tolerances.WallThicknessMm = number(TolWall, tr("Допуск толщины стенки"), 0).value_or(0);
  s.ReferenceTemperatureC = number(ReferenceTemperature, tr("Опорная температура")).value_or(20);
  s.TemperatureC = number(Temperature, tr("Температура бака"));
  s.ShellExpansionPerK = number(ShellExpansion, tr("Коэффициент расширения")).value_or(12e-6);
  s.WaterDrawPath = WaterDraw->text().trimmed().toStdString();
  s.MaxDeviationPercent = number(MaxDeviation, tr("Допустимое отклонение"), 0).value_or(DefaultMaxDeviationPercent);
  return s;
}

report::TCertificateInput TCertificateDialog::Input(const TToolSettings& s) const {
  report::TCertificateInput input;
  input.Tank = Tank;
  input.Serial = s.Serial;
  input.FillPercent = s.FillLimitPercent;
  input.Units = s.Units;
  // The command line's step in that unit.
  input.Step = DefaultLevelStep(s.Units.Length);
  input.LevelStepMm = s.Units.Length == TLengthUnit::Inch ? 0 : DefaultLevelStepMm;
  input.Calibration = ToolCalibration(Tank, s, Separator);
  input.Mounting = ToolMounting(s);
  (void)ToolCurve(Tank, s, Separator); // refuses a water draw on a tilted tank
  // The float's pages with an arm set, the stop valve's with its height set.
  if (s.FloatArm || s.StopHeightMm)
    CheckDrawnTables(s);
  if (s.FloatArm)
    input.Float = ToolFloatGauge(Tank, s);
  if (s.StopHeightMm)
    input.StopValve = ToolStopValveTable(Tank, s);
  return input;
}

void TCertificateDialog::FieldsChanged() {
  try {
    // The settings as typed are kept and shared with the other tools even when
    // the water draw they name cannot be used: each tool then says why.
    const TToolSettings settings = ReadFields();
    Store.Set(settings);
    Valid = Input(settings);
    ShowErrorLine(*Error, {});
  } catch (...) {
    Valid.reset();
    ShowErrorLine(*Error, CurrentErrorText());
  }
  SaveButton->setEnabled(Valid.has_value());
  PrintButton->setEnabled(Valid.has_value());
  if (Valid)
    PreviewDelay->start();
}

void TCertificateDialog::PaintPreview(QPrinter* printer) {
  if (!Valid)
    return;
  // Qt paints the preview from inside its own code: nothing may escape.
  try {
    const report::TReportLocale locale{Separator, QString::fromStdString(platform::UserDateToday())};
    report::PrintCertificate(*printer, *Valid, locale);
  } catch (...) {
    ShowErrorLine(*Error, CurrentErrorText());
  }
}

void TCertificateDialog::SavePdf() {
  if (!Valid)
    return;
  const report::TCertificateInput input = *Valid;
  const QString path = AskSavePath(this, tr("Сохранить сертификат"), {tr("Документ PDF (*.pdf)")},
                                   FileNameFor(input.Serial, tr("сертификат"), QStringLiteral(".pdf")));
  if (path.isEmpty())
    return;
  const report::TReportLocale locale{Separator, QString::fromStdString(platform::UserDateToday())};
  report::WriteCertificatePdf(QFile::encodeName(path).toStdString(), input, locale);
}

void TCertificateDialog::Print() {
  if (!Valid)
    return;
  const report::TCertificateInput input = *Valid;
  QPrintDialog dialog(Printer.get(), this);
  if (dialog.exec() != QDialog::Accepted)
    return;
  PrintCertificate(input, Separator, *Printer);
}

void TCertificateDialog::BrowseWaterDraw() {
  const QString path = AskOpenPath(this, tr("Файл проливки"), {tr("Таблица CSV (*.csv)"), tr("Все файлы (*)")});
  if (!path.isEmpty())
    WaterDraw->setText(path);
}

} // namespace torotare::tools
