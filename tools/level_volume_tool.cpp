#include "tools/level_volume_tool.h"

#include "tools/tool_fields.h"
#include "tools/tool_run.h"
#include "model/errors.h"
#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/tare_table.h"
#include "model/uncertainty.h"
#include "report/column_text.h"
#include "tables/columns.h"
#include "tables/lookups.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace torotare::tools {

namespace {

QLineEdit* AnswerField(QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::TabFocus); // selected and copied from the keyboard too
  return field;
}

} // namespace

TLevelVolumeTool::TLevelVolumeTool(const TRunStore& store, QWidget* parent)
    : QDialog(parent), Store(store), Settings(store.Settings()) {
  setObjectName("LevelVolumeTool");
  setWindowTitle(tr("Уровень и объём"));
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  TankLine = new QLabel(this);
  TankLine->setWordWrap(true);
  TankLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(TankLine);

  const auto section = [&](const QString& title) {
    auto* box = new QGroupBox(title, this);
    auto* form = new QFormLayout(box);
    layout->addWidget(box);
    return std::pair(box, form);
  };
  // An input and its label, whose text names the unit (Relabel) and whose
  // mnemonic moves to the input.
  const auto input = [&](QFormLayout* form, QLabel*& label, const char* name) {
    auto* field = new QLineEdit(form->parentWidget());
    field->setObjectName(name);
    label = new QLabel(form->parentWidget());
    label->setBuddy(field);
    form->addRow(label, field);
    connect(field, &QLineEdit::textChanged, this, &TLevelVolumeTool::Answer);
    return field;
  };

  // An answer and its label, whose text names the unit too (Relabel).
  const auto answer = [&](QFormLayout* form, QLabel*& label, const char* name = nullptr) {
    QLineEdit* field = AnswerField(form->parentWidget());
    if (name)
      field->setObjectName(name);
    label = new QLabel(form->parentWidget());
    form->addRow(label, field);
    return field;
  };

  {
    auto [box, form] = section(tr("Объём при уровне"));
    LevelInput = input(form, LevelInputLabel, "LevelInput");
    LitresAtLevel = answer(form, LitresAtLevelLabel, "LitresAtLevel");
    PercentAtLevel = AnswerField(box);
    form->addRow(tr("Доля полного объёма, %:"), PercentAtLevel);
    UncertaintyAtLevel = answer(form, UncertaintyLabel, "UncertaintyAtLevel");
    LevelError = MakeErrorLine(box);
    form->addRow(LevelError);
  }
  {
    auto [box, form] = section(tr("Уровень для объёма"));
    LitresInput = input(form, LitresInputLabel, "LitresInput");
    LevelForLitres = answer(form, LevelForLitresLabel, "LevelForLitres");
    LitresError = MakeErrorLine(box);
    form->addRow(LitresError);
  }
  {
    auto [box, form] = section(tr("Уровень для доли полного объёма"));
    QLabel* percentLabel = nullptr;
    PercentInput = input(form, percentLabel, "PercentInput");
    percentLabel->setText(tr("&Доля, %:"));
    LevelForPercent = answer(form, LevelForPercentLabel, "LevelForPercent");
    LitresAtPercent = answer(form, LitresAtPercentLabel);
    PercentError = MakeErrorLine(box);
    form->addRow(PercentError);
  }
  {
    auto [box, form] = section(QString());
    FillLimitLabel = new QLabel(box);
    form->addRow(FillLimitLabel);
    FillLimitLevel = answer(form, FillLimitLevelLabel, "FillLimitLevel");
    FillLimitLitres = answer(form, FillLimitLitresLabel);
  }
  Status = MakeErrorLine(this);
  layout->addWidget(Status);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Enter in a field answers it; only the button itself closes.
  QPushButton* close = buttons->button(QDialogButtonBox::Close);
  close->setAutoDefault(false);
  close->setDefault(false);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);

  connect(&Store, &TRunStore::Changed, this, &TLevelVolumeTool::SetSettings);
  Assemble();
  Answer();
}

void TLevelVolumeTool::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  GiveBackActivation(parentWidget());
}

void TLevelVolumeTool::SetCurrentTank(const TCurrentTank& tank) {
  Tank = tank;
  Assemble();
  Answer();
}

void TLevelVolumeTool::SetSettings(const run::TRun& settings) {
  Settings = settings;
  Assemble();
  Answer();
}

void TLevelVolumeTool::Assemble() {
  Pieces = nullptr;
  Unassembled.clear();
  if (Tank.Refused())
    return;
  try {
    Pieces = tools::Assemble(ToolRun(Settings, Tank.Tank), Store);
    (void)Pieces->Curve();
  } catch (...) {
    Pieces = nullptr;
    Unassembled = CurrentErrorText();
  }
}

QString TLevelVolumeTool::Number(double value) const { return NumberText(value, Settings.Numbers); }

// The labels name the units the settings choose, as the certificate's columns do.
void TLevelVolumeTool::Relabel() {
  const QString length = report::UnitText(tables::TQuantity::Level, Settings.Numbers.Units);
  const QString volume = report::UnitText(tables::TQuantity::Volume, Settings.Numbers.Units);
  LevelInputLabel->setText(tr("&Уровень, %1:").arg(length));
  LitresAtLevelLabel->setText(tr("Объём, %1:").arg(volume));
  UncertaintyLabel->setText(tr("± %1 (k = 2):").arg(volume));
  LitresInputLabel->setText(tr("О&бъём, %1:").arg(volume));
  for (QLabel* label : {LevelForLitresLabel, LevelForPercentLabel, FillLimitLevelLabel})
    label->setText(tr("Уровень, %1:").arg(length));
  for (QLabel* label : {LitresAtPercentLabel, FillLimitLitresLabel})
    label->setText(tr("Объём, %1:").arg(volume));
}

void TLevelVolumeTool::Answer() {
  Relabel();
  for (QLineEdit* answer : {LitresAtLevel, PercentAtLevel, UncertaintyAtLevel, LevelForLitres, LevelForPercent,
                            LitresAtPercent, FillLimitLevel, FillLimitLitres})
    answer->clear();
  for (QLabel* error : {LevelError, LitresError, PercentError, Status})
    ShowErrorLine(*error, {});
  const bool toleranced = Settings.Tolerances().Any();
  UncertaintyLabel->setVisible(toleranced);
  UncertaintyAtLevel->setVisible(toleranced);
  FillLimitLabel->setText(tr("Предел наполнения %1 %").arg(Number(Settings.FillLimitPercent)));

  if (Tank.Refused()) {
    TankLine->clear();
    ShowErrorLine(*Status, tr("Поля окна содержат значение, которое окно не приняло; ответы появятся, когда его "
                          "исправят."));
    return;
  }
  const TTankDimensions& d = Tank.Tank.Dimensions;
  TankLine->setText(tr("Бак %1 × %2 × %3 мм, стенка %4 мм")
                        .arg(Number(static_cast<double>(d.OuterDiameter)), Number(static_cast<double>(d.InnerDiameter)),
                             Number(static_cast<double>(d.OverallHeight)), Number(d.WallThickness)));

  // Each lookup on its own: a failure shows beside its question and leaves
  // the others to answer.
  const auto attempt = [](QLabel& error, const std::function<void()>& answer) {
    try {
      answer();
    } catch (...) {
      ShowErrorLine(error, CurrentErrorText());
    }
  };
  if (!Pieces) {
    ShowErrorLine(*Status, Unassembled);
    return;
  }
  const TVolumeCurve* curve = &Pieces->Curve();

  // A number as the command line reads it, inside the range its option allows.
  const auto read = [&](const QLineEdit& field, long double minimum, std::optional<long double> maximum,
                        const QString& range) -> std::optional<long double> {
    const QString text = field.text().trimmed();
    if (text.isEmpty())
      return std::nullopt;
    const long double value = Settings.Numbers.Read(text.toStdString());
    if (value < minimum || (maximum && value > *maximum))
      throw Exception(range.toStdString());
    return value;
  };

  const TUnits& units = Settings.Numbers.Units;
  const auto shownVolume = [&](double volumeMm3) { return tables::Shown(tables::TQuantity::Volume, volumeMm3, units); };
  attempt(*LevelError, [&] {
    const auto level = read(*LevelInput, 0, std::nullopt, tr("Уровень не может быть меньше 0"));
    if (!level)
      return;
    const double levelMm = static_cast<double>(LengthToMm(*level, units.Length));
    LitresAtLevel->setText(Number(tables::VolumeAtLevel(*curve, levelMm, Settings.Numbers)));
    PercentAtLevel->setText(Number(FillLevelAtLevel(*curve, levelMm).Percent));
    // As the table's column states it: the calibrated tank, as mounted.
    if (const TTableUncertainty* uncertainty = Pieces->Uncertainty()) {
      const double expanded = uncertainty->AtReading(levelMm).ExpandedLitres;
      UncertaintyAtLevel->setText(Number(tables::Shown(tables::TQuantity::Uncertainty, expanded * 1e6, units)));
    }
  });
  attempt(*LitresError, [&] {
    const auto volume = read(*LitresInput, 0, std::nullopt, tr("Объём не может быть меньше 0"));
    if (volume)
      LevelForLitres->setText(
          Number(tables::LevelForVolume(*curve, static_cast<double>(VolumeToMm3(*volume, units.Volume)), units)));
  });
  attempt(*PercentError, [&] {
    const auto percent = read(*PercentInput, 0, 100, tr("Доля полного объёма — от 0 до 100 %"));
    if (!percent)
      return;
    LevelForPercent->setText(Number(tables::LevelForPercent(*curve, static_cast<double>(*percent), units)));
    LitresAtPercent->setText(Number(shownVolume(FillLevelAtPercent(*curve, static_cast<double>(*percent)).Litres * 1e6)));
  });
  attempt(*Status, [&] {
    const TFillLevel& limit = Pieces->FillLimit();
    FillLimitLevel->setText(Number(tables::Shown(tables::TQuantity::Level, limit.LevelMm, units)));
    FillLimitLitres->setText(Number(shownVolume(limit.Litres * 1e6)));
  });
}

} // namespace torotare::tools
