#include "tools/tables_dialog.h"

#include "model/sender_points.h"
#include "model/units.h"
#include "model/volume_tables.h"
#include "report/column_text.h"
#include "report/dial.h"
#include "run/table_files.h"
#include "tables/point_formats.h"
#include "tools/tool_fields.h"
#include "tools/tool_run.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace torotare::tools {

namespace {

constexpr int DefaultVolumeStep = 10; // in the volume unit

// The device forms, as the command line's --points-format names them, in
// the order of tables::TPointFormat.
constexpr const char* PointFormNames[] = {"csv", "victron", "esphome", "node-red", "json"};

QStringList TableFileFilters() {
  return {QCoreApplication::translate("TTablesDialog", "Таблица CSV (*.csv)"),
          QCoreApplication::translate("TTablesDialog", "Книга Excel (*.xlsx)"),
          QCoreApplication::translate("TTablesDialog", "Книга Excel 97-2003 (*.xls)"),
          QCoreApplication::translate("TTablesDialog", "JSON (*.json)")};
}

} // namespace

TTablesDialog::TTablesDialog(const TTank& tank, TRunStore& store, TReportCurrent report, QWidget* parent)
    : QDialog(parent), Tank(tank), Store(store), Report(report) {
  setObjectName("GaugeTablesDialog");
  setWindowTitle(tr("Таблицы датчиков уровня"));
  auto* layout = new QVBoxLayout(this);

  // The units of every table here, as the certificate's dialog chooses them.
  {
    auto* units = new QHBoxLayout;
    const auto unitBox = [&](const QString& label, const char* name, int count, tables::TQuantity quantity,
                             auto unitsOf) {
      auto* box = new QComboBox(this);
      box->setObjectName(name);
      for (int i = 0; i < count; ++i)
        box->addItem(report::UnitText(quantity, unitsOf(i)));
      auto* caption = new QLabel(label, this);
      caption->setBuddy(box);
      units->addWidget(caption);
      units->addWidget(box);
      return box;
    };
    LengthUnit = unitBox(tr("Единица дл&ины:"), "LengthUnit", 3, tables::TQuantity::Level,
                         [](int i) { return TUnits{static_cast<TLengthUnit>(i), TVolumeUnit::Litre}; });
    VolumeUnit = unitBox(tr("Единица объё&ма:"), "VolumeUnit", 4, tables::TQuantity::Volume,
                         [](int i) { return TUnits{TLengthUnit::Millimetre, static_cast<TVolumeUnit>(i)}; });
    units->addStretch();
    layout->addLayout(units);
    const TUnits& chosen = Store.Settings().Numbers.Units;
    LengthUnit->setCurrentIndex(static_cast<int>(chosen.Length));
    VolumeUnit->setCurrentIndex(static_cast<int>(chosen.Volume));
  }
  Tabs = new QTabWidget(this);
  layout->addWidget(Tabs, 1);

  AddTab(run::TTableKind::Tare, tr("Тарировочная"), "TareTab", nullptr);
  {
    auto* controls = new QWidget(this);
    auto* form = new QFormLayout(controls);
    VolumeStep = new QLineEdit(Number(DefaultVolumeStep), controls);
    VolumeStep->setObjectName("VolumeStep");
    VolumeStepLabel = new QLabel(controls);
    VolumeStepLabel->setBuddy(VolumeStep);
    form->addRow(VolumeStepLabel, VolumeStep);
    AddTab(run::TTableKind::ByVolume, tr("По объёму"), "ByVolumeTab", controls);
    connect(VolumeStep, &QLineEdit::textChanged, this, [this] { Rebuild({run::TTableKind::ByVolume}); });
  }
  {
    auto* controls = new QWidget(this);
    auto* form = new QFormLayout(controls);
    GaugeSteps = new QSpinBox(controls);
    GaugeSteps->setObjectName("GaugeSteps");
    GaugeSteps->setRange(1, MaxGaugeDivisions);
    GaugeSteps->setValue(run::TRun{}.GaugeDivisions);
    form->addRow(tr("&Шагов по высоте:"), GaugeSteps);
    AddTab(run::TTableKind::Gauge, tr("Равные шаги"), "GaugeTab", controls);
    connect(GaugeSteps, &QSpinBox::valueChanged, this, [this] { Rebuild({run::TTableKind::Gauge}); });
  }
  {
    auto* controls = new QWidget(this);
    auto* form = new QFormLayout(controls);
    PointCount = new QSpinBox(controls);
    PointCount->setObjectName("PointCount");
    PointCount->setRange(MinSenderPoints, MaxSenderPoints);
    PointCount->setValue(run::TRun{}.PointCount);
    form->addRow(tr("Т&очек:"), PointCount);
    PointFormat = new QComboBox(controls);
    PointFormat->setObjectName("PointFormat");
    for (const char* name : PointFormNames)
      PointFormat->addItem(QString::fromLatin1(name));
    form->addRow(tr("&Форма для устройства:"), PointFormat);
    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    DeviceText = new QPlainTextEdit(side);
    DeviceText->setObjectName("DeviceText");
    DeviceText->setReadOnly(true);
    DeviceText->setLineWrapMode(QPlainTextEdit::NoWrap);
    sideLayout->addWidget(DeviceText, 1);
    auto* copyText = new QPushButton(tr("Копировать &текст"), side);
    copyText->setObjectName("CopyDeviceText");
    copyText->setAutoDefault(false);
    // The form's own bytes, line ends and all, as the command line prints them.
    connect(copyText, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(DeviceForm)); });
    sideLayout->addWidget(copyText);
    AddTab(run::TTableKind::Points, tr("Точки для датчика"), "PointsTab", controls, side);
    connect(PointCount, &QSpinBox::valueChanged, this, [this] { Rebuild({run::TTableKind::Points}); });
    connect(PointFormat, &QComboBox::currentIndexChanged, this, &TTablesDialog::ShowDeviceText);
  }
  Dial = new TDialView(this);
  AddTab(run::TTableKind::Float, tr("Поплавок"), "FloatTab", nullptr, Dial);
  AddTab(run::TTableKind::StopValve, tr("Запорный клапан"), "StopValveTab", nullptr);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  connect(LengthUnit, &QComboBox::currentIndexChanged, this, &TTablesDialog::ChooseUnits);
  connect(VolumeUnit, &QComboBox::currentIndexChanged, this, &TTablesDialog::ChooseUnits);
  connect(&Store, &TRunStore::Changed, this, &TTablesDialog::RebuildAll);
  RebuildAll();
  resize(900, 640);
}

void TTablesDialog::AddTab(run::TTableKind kind, const QString& title, const char* name, QWidget* controls,
                           QWidget* beside) {
  TTab tab{kind, title};
  tab.Page = new QWidget(this);
  tab.Page->setObjectName(name);
  auto* layout = new QVBoxLayout(tab.Page);
  if (controls)
    layout->addWidget(controls);
  tab.Note = new QLabel(tab.Page);
  tab.Note->setObjectName("Note");
  tab.Note->setWordWrap(true);
  tab.Note->setTextInteractionFlags(Qt::TextSelectableByMouse);
  tab.Note->hide();
  tab.Model = new TTableModel(tab.Page);
  tab.View = new QTableView(tab.Page);
  tab.View->setObjectName("Table");
  tab.View->setModel(tab.Model);
  tab.View->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tab.View->verticalHeader()->hide();
  tab.View->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* row = new QHBoxLayout;
  row->addWidget(tab.View, 1);
  if (beside)
    row->addWidget(beside, 1);
  layout->addLayout(row, 1);
  layout->addWidget(tab.Note);
  tab.Error = MakeErrorLine(tab.Page);
  layout->addWidget(tab.Error);

  auto* buttons = new QHBoxLayout;
  auto* copy = new QPushButton(tr("&Копировать"), tab.Page);
  copy->setObjectName("CopyTable");
  copy->setAutoDefault(false);
  auto* save = new QPushButton(tr("&Сохранить…"), tab.Page);
  save->setObjectName("SaveTable");
  save->setAutoDefault(false);
  buttons->addWidget(copy);
  buttons->addWidget(save);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(copy, &QPushButton::clicked, this, [this, kind] { Guarded(Report, [&] { Copy(TabOf(kind)); }); });
  connect(save, &QPushButton::clicked, this, [this, kind] { Guarded(Report, [&] { Save(TabOf(kind)); }); });
  Tabs->addTab(tab.Page, title);
  TabList.push_back(std::move(tab));
}

TTablesDialog::TTab& TTablesDialog::TabOf(run::TTableKind kind) {
  return *std::ranges::find(TabList, kind, &TTab::Kind);
}

QString TTablesDialog::Number(double value) const {
  return NumberText(value, Store.Settings().Numbers);
}

void TTablesDialog::ChooseUnits() {
  run::TRun settings = Store.Settings();
  settings.Numbers.Units = {static_cast<TLengthUnit>(LengthUnit->currentIndex()),
                            static_cast<TVolumeUnit>(VolumeUnit->currentIndex())};
  Store.Set(settings); // every tool follows, this dialog through Changed
}

void TTablesDialog::RebuildAll() {
  std::vector<run::TTableKind> kinds;
  for (const run::TTableEntry& entry : run::RunTables())
    kinds.push_back(entry.Kind);
  Rebuild(kinds);
}

void TTablesDialog::Rebuild(const std::vector<run::TTableKind>& kinds) {
  const run::TRun& settings = Store.Settings();
  const TUnits& units = settings.Numbers.Units;
  VolumeStepLabel->setText(tr("&Шаг объёма, %1:").arg(report::UnitText(tables::TQuantity::Volume, units)));
  run::TRun run = ToolRun(settings, Tank);
  run.GaugeDivisions = GaugeSteps->value();
  run.PointCount = PointCount->value();
  // The step typed in the volume unit, as --volume-step takes it; one that
  // does not read leaves the last step, and its tab says why.
  VolumeStepRefusal.reset();
  try {
    const std::optional<double> step =
        ReadNumberField(*VolumeStep, VolumeStepLabel->text(), settings.Numbers, 0.001);
    if (!step)
      throw Exception(tr("Шаг объёма не задан").toStdString());
    run.VolumeStepLitres = VolumeToMm3(*step, units.Volume) / 1e6L;
  } catch (...) {
    VolumeStepRefusal = CurrentErrorText();
    if (Pieces)
      run.VolumeStepLitres = Pieces->Run().VolumeStepLitres;
  }
  Pieces.reset();
  Unbuilt = nullptr;
  try {
    Pieces = std::make_shared<const run::TAssembly>(run, Store.WaterDraws());
  } catch (...) {
    Unbuilt = std::current_exception();
  }
  for (run::TTableKind kind : kinds)
    Fill(TabOf(kind));
}

void TTablesDialog::Fill(TTab& tab) {
  tab.Pieces = Pieces;
  tab.Note->hide();
  if (tab.Kind == run::TTableKind::Float)
    Dial->SetGauge(std::nullopt, Store.Settings().Numbers);
  if (tab.Kind == run::TTableKind::Points) {
    DeviceForm.clear();
    DeviceText->clear();
  }
  if (tab.Kind == run::TTableKind::Float && !Store.Settings().FloatArmMm) {
    tab.Model->SetTable(std::nullopt, {});
    ShowErrorLine(*tab.Error, {});
    tab.Note->setText(tr("Рычаг поплавка задаётся в окне «Установка и поплавок»."));
    tab.Note->show();
    return;
  }
  try {
    if (Unbuilt)
      std::rethrow_exception(Unbuilt);
    if (tab.Kind == run::TTableKind::ByVolume && VolumeStepRefusal)
      throw Exception(VolumeStepRefusal->toStdString());
    // What this table asks of the run: the float's and the stop valve's hold
    // the litres of the tank as drawn.
    run::TRun asked = Pieces->Run();
    asked.Asked.FloatTable = tab.Kind == run::TTableKind::Float;
    asked.Asked.StopValveTable = tab.Kind == run::TTableKind::StopValve;
    CheckRun(asked);
    tab.Model->SetTable(run::EntryOf(tab.Kind).Make(*Pieces), Pieces->Numbers());
    ShowErrorLine(*tab.Error, {});
    ShowNote(tab);
  } catch (...) {
    tab.Model->SetTable(std::nullopt, {});
    ShowErrorLine(*tab.Error, CurrentErrorText());
  }
}

void TTablesDialog::ShowNote(TTab& tab) {
  const TUnits& units = Pieces->Units();
  const QString length = report::UnitText(tables::TQuantity::Level, units);
  const QString volume = report::UnitText(tables::TQuantity::Volume, units);
  QString note;
  switch (tab.Kind) {
  case run::TTableKind::Points: {
    const TSenderTable& points = Pieces->Points();
    note = tr("Наибольшая ошибка между точками: %1 %2 (%3 % полного объёма)")
               .arg(Number(points.WorstError), volume, Number(points.WorstErrorPercent));
    ShowDeviceText();
    break;
  }
  case run::TTableKind::Float:
    Dial->SetGauge(Pieces->Float(), Pieces->Numbers());
    break;
  case run::TTableKind::StopValve: {
    const TStopValveTable& valve = Pieces->StopValve();
    note = tr("Клапан закрывается на уровне %1 %2. Больше всего: %3 % (наклон %4° к %5°); меньше всего: %6 % "
              "(наклон %7° к %8°).")
               .arg(Number(tables::Shown(tables::TQuantity::Level, valve.StopHeightMm, units)), length,
                    Number(valve.Highest.Cell.Percent), Number(valve.Highest.TiltDeg),
                    Number(valve.Highest.TowardDeg), Number(valve.Lowest.Cell.Percent),
                    Number(valve.Lowest.TiltDeg), Number(valve.Lowest.TowardDeg));
    break;
  }
  default:
    break;
  }
  tab.Note->setText(note);
  tab.Note->setVisible(!note.isEmpty());
}

void TTablesDialog::ShowDeviceText() {
  const TTab& tab = TabOf(run::TTableKind::Points);
  if (!tab.Pieces || !tab.Model->Table())
    return;
  // A form the device cannot take says why in its place.
  try {
    DeviceForm = tables::PointsText(tab.Pieces->Points(),
                                    static_cast<tables::TPointFormat>(std::max(0, PointFormat->currentIndex())),
                                    tab.Pieces->Numbers(), Tank);
    DeviceText->setPlainText(QString::fromStdString(DeviceForm));
  } catch (...) {
    DeviceForm.clear();
    DeviceText->setPlainText(CurrentErrorText());
  }
}

void TTablesDialog::Copy(const TTab& tab) {
  if (!tab.Model->Table())
    return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(
      run::RunTableText(*tab.Model->Table(), *tab.Pieces, tables::TOutputFormat::Table)));
}

void TTablesDialog::Save(const TTab& tab) {
  if (!tab.Model->Table())
    return;
  const QString path =
      AskSavePath(this, tab.Title, TableFileFilters(), PlainLabel(tab.Title) + QStringLiteral(".csv"));
  if (!path.isEmpty())
    run::SaveRunTable(QFile::encodeName(path).toStdString(), tab.Kind, *tab.Model->Table(), *tab.Pieces);
}

// --- the dial

TDialView::TDialView(QWidget* parent) : QWidget(parent) {
  setObjectName("Dial");
  setMinimumSize(260, 260);
}

void TDialView::SetGauge(std::optional<TFittedFloatGauge> gauge, const TNumberFormat& numbers) {
  Gauge = std::move(gauge);
  Numbers = numbers;
  update();
}

// The certificate's own dial, drawn on the screen.
void TDialView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(rect(), Qt::white);
  if (Gauge)
    report::TDial(*Gauge, Numbers).Paint(painter, QRectF(rect()).adjusted(8, 8, -8, -8));
}

} // namespace torotare::tools
