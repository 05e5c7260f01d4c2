#include "tools/gauge_tables_dialog.h"

#include "tools/tool_curve.h"
#include "tools/tool_fields.h"
#include "model/number_text.h"
#include "model/sender_points.h"
#include "model/stop_valve.h"
#include "model/volume_tables.h"
#include "report/dial.h"
#include "tables/mounting_tables.h"
#include "tables/point_formats.h"
#include "tables/point_formats_json.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace torotare::tools {

namespace {

constexpr int DefaultGaugeSteps = 4;
constexpr int DefaultPointCount = 9;

} // namespace

TGaugeTablesDialog::TGaugeTablesDialog(const TTank& tank, const TToolSettings& settings, std::string decimalSeparator,
                                       TReportCurrent report, QWidget* parent)
    : QDialog(parent), Tank(tank), Settings(settings), Separator(std::move(decimalSeparator)), Report(report) {
  setObjectName("GaugeTablesDialog");
  setWindowTitle(tr("Таблицы датчиков уровня"));
  auto* layout = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  layout->addWidget(Tabs, 1);

  {
    auto* controls = new QWidget(this);
    auto* form = new QFormLayout(controls);
    GaugeSteps = new QSpinBox(controls);
    GaugeSteps->setObjectName("GaugeSteps");
    GaugeSteps->setRange(1, MaxGaugeDivisions);
    GaugeSteps->setValue(DefaultGaugeSteps);
    form->addRow(tr("&Шагов по высоте:"), GaugeSteps);
    Gauge = AddTableTab(tr("Равные шаги"), "GaugeTab", controls);
    connect(GaugeSteps, &QSpinBox::valueChanged, this, &TGaugeTablesDialog::FillGauge);
  }
  {
    auto* controls = new QWidget(this);
    auto* form = new QFormLayout(controls);
    PointCount = new QSpinBox(controls);
    PointCount->setObjectName("PointCount");
    PointCount->setRange(MinSenderPoints, MaxSenderPoints);
    PointCount->setValue(DefaultPointCount);
    form->addRow(tr("Т&очек:"), PointCount);
    PointFormat = new QComboBox(controls);
    PointFormat->setObjectName("PointFormat");
    // The device forms, as the command line's --points-format names them.
    for (const char* name : {"csv", "victron", "esphome", "node-red", "json"})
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
    copyText->setAutoDefault(false);
    connect(copyText, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(DeviceText->toPlainText()); });
    sideLayout->addWidget(copyText);
    Points = AddTableTab(tr("Точки для датчика"), "PointsTab", controls, side);
    connect(PointCount, &QSpinBox::valueChanged, this, &TGaugeTablesDialog::FillPoints);
    connect(PointFormat, &QComboBox::currentIndexChanged, this, &TGaugeTablesDialog::FillPoints);
  }
  Dial = new TDialView(Separator, this);
  Float = AddTableTab(tr("Поплавок"), "FloatTab", nullptr, Dial);
  StopValve = AddTableTab(tr("Запорный клапан"), "StopValveTab", nullptr);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  FillGauge();
  FillPoints();
  FillFloat();
  FillStopValve();
  resize(860, 600);
}

TGaugeTablesDialog::TTableTab TGaugeTablesDialog::AddTableTab(const QString& title, const char* name,
                                                              QWidget* controls, QWidget* beside) {
  TTableTab tab;
  tab.Page = new QWidget(this);
  tab.Page->setObjectName(name);
  auto* layout = new QVBoxLayout(tab.Page);
  if (controls)
    layout->addWidget(controls);
  tab.Note = new QLabel(tab.Page);
  tab.Note->setWordWrap(true);
  tab.Note->setTextInteractionFlags(Qt::TextSelectableByMouse);
  tab.Note->hide();
  tab.Model = new TToolTableModel(tab.Page);
  tab.View = new QTableView(tab.Page);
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
  TToolTableModel* model = tab.Model;
  connect(copy, &QPushButton::clicked, this,
          [model] { QGuiApplication::clipboard()->setText(TableText(model->Table())); });
  connect(save, &QPushButton::clicked, this, [this, model, title] {
    Guarded(Report, [&] {
      if (model->Table().Rows.empty())
        return;
      const QString path = AskSavePath(this, title, TableFileFilters(), PlainLabel(title) + QStringLiteral(".csv"));
      if (!path.isEmpty())
        SaveTable(model->Table(), QFile::encodeName(path).toStdString(), Separator);
    });
  });
  Tabs->addTab(tab.Page, title);
  return tab;
}

void TGaugeTablesDialog::Show(TTableTab& tab, const std::function<TToolTable()>& make) {
  try {
    tab.Model->SetTable(make());
    ShowErrorLine(*tab.Error, {});
  } catch (...) {
    tab.Model->SetTable({});
    ShowErrorLine(*tab.Error, CurrentErrorText());
  }
}

QString TGaugeTablesDialog::Number(double value) const { return NumberText(value, Separator); }

TToolTable::TCell TGaugeTablesDialog::Cell(double value) const { return {Number(value), value}; }

void TGaugeTablesDialog::FillGauge() {
  Show(Gauge, [this] {
    TToolTable table;
    table.SheetName = "Gauge";
    static_assert(GaugeHeader[0] == "№" && GaugeHeader[4] == "Литры");
    table.Header = {tr("№"), tr("Уровень, %"), tr("Объём, %"), tr("мм"), tr("Литры")};
    TGaugeTable rows(ToolCurve(Tank, Settings, Separator), GaugeSteps->value());
    while (!rows.Done()) {
      const TGaugeRow row = rows.Next();
      table.Rows.push_back({Cell(static_cast<double>(row.Number)), Cell(row.LevelPercent), Cell(row.VolumePercent),
                            Cell(row.LevelMm), Cell(row.Litres)});
    }
    return table;
  });
}

void TGaugeTablesDialog::FillPoints() {
  DeviceText->clear();
  Show(Points, [this] {
    const TSenderTable points = OptimalSenderTable(ProfileOf(Tank), PointCount->value(), Settings.Units);
    TToolTable table;
    table.SheetName = "Points";
    table.Header = {tr("№"), tr("Уровень, %"), tr("Объём, %"), tr("мм"), tr("Литры")};
    int number = 0;
    for (const TSenderPoint& point : points.Points)
      table.Rows.push_back({Cell(++number), Cell(point.LevelPercent), Cell(point.VolumePercent), Cell(point.Level),
                            Cell(point.Volume)});
    Points.Note->setText(tr("Наибольшая ошибка между точками: %1 л (%2 % полного объёма)")
                             .arg(Number(points.WorstError), Number(points.WorstErrorPercent)));
    Points.Note->show();
    // The device's own form; one it cannot take says why in its place.
    try {
      std::string text;
      switch (PointFormat->currentIndex()) {
      case 0: text = tables::PointsCsv(points, Separator); break;
      case 1: text = tables::VictronShape(points); break;
      case 2: text = tables::EspHomeFilter(points); break;
      case 3: text = tables::NodeRedFlow(points); break;
      default: text = tables::PointsJson(points, Tank); break;
      }
      DeviceText->setPlainText(QString::fromStdString(text));
    } catch (...) {
      DeviceText->setPlainText(CurrentErrorText());
    }
    return table;
  });
}

void TGaugeTablesDialog::FillFloat() {
  Dial->SetGauge(std::nullopt);
  if (!Settings.FloatArm) {
    Float.Note->setText(tr("Ось и рычаг поплавка задаются в окне «Установка и поплавок»."));
    Float.Note->show();
    return;
  }
  Show(Float, [this] {
    CheckDrawnTables(Settings);
    TFittedFloatGauge gauge = ToolFloatGauge(Tank, Settings);
    TToolTable table = ToolTableOf(tables::FloatTable(gauge), Settings.Units, Separator, "Float");
    Dial->SetGauge(std::move(gauge));
    return table;
  });
}

void TGaugeTablesDialog::FillStopValve() {
  Show(StopValve, [this] {
    CheckDrawnTables(Settings);
    const TStopValveTable valve = ToolStopValveTable(Tank, Settings);
    const double stop = Settings.StopHeightMm.value_or(DefaultStopHeight(ProfileOf(Tank), Settings.FillLimitPercent));
    StopValve.Note->setText(tr("Клапан закрывается на уровне %1 мм. Больше всего: %2 % (наклон %3° к %4°); меньше "
                               "всего: %5 % (наклон %6° к %7°).")
                                .arg(Number(stop), Number(valve.Highest.Cell.Percent), Number(valve.Highest.TiltDeg),
                                     Number(valve.Highest.TowardDeg), Number(valve.Lowest.Cell.Percent),
                                     Number(valve.Lowest.TiltDeg), Number(valve.Lowest.TowardDeg)));
    StopValve.Note->show();
    return ToolTableOf(tables::StopValveTable(valve), Settings.Units, Separator, "Stop valve");
  });
}

// --- the dial

TDialView::TDialView(std::string decimalSeparator, QWidget* parent)
    : QWidget(parent), Separator(std::move(decimalSeparator)) {
  setObjectName("Dial");
  setMinimumSize(260, 260);
}

void TDialView::SetGauge(std::optional<TFittedFloatGauge> gauge) {
  Gauge = std::move(gauge);
  update();
}

// The certificate's own dial, drawn on the screen.
void TDialView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(rect(), Qt::white);
  if (Gauge)
    report::TDial(*Gauge, Separator).Paint(painter, QRectF(rect()).adjusted(8, 8, -8, -8));
}

} // namespace torotare::tools
