#include "main/level_volume_tool.h"

#include "main/tool_curve.h"
#include "main/tool_fields.h"
#include "model/errors.h"
#include "model/fill_level.h"
#include "model/number_text.h"
#include "model/tare_table.h"
#include "model/uncertainty.h"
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

namespace torotare::window {

namespace {

QLineEdit* AnswerField(QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::TabFocus); // selected and copied from the keyboard too
  return field;
}

} // namespace

TLevelVolumeTool::TLevelVolumeTool(const TToolSettingsStore& settings, std::string decimalSeparator,
                                   QWidget* parent)
    : QDialog(parent), Separator(std::move(decimalSeparator)), Settings(settings.Settings()) {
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
  const auto input = [&](QFormLayout* form, const QString& label, const char* name) {
    auto* field = new QLineEdit(form->parentWidget());
    field->setObjectName(name);
    form->addRow(label, field);
    connect(field, &QLineEdit::textChanged, this, &TLevelVolumeTool::Answer);
    return field;
  };

  {
    auto [box, form] = section(tr("Объём при уровне"));
    LevelInput = input(form, tr("&Уровень, мм:"), "LevelInput");
    LitresAtLevel = AnswerField(box);
    LitresAtLevel->setObjectName("LitresAtLevel");
    form->addRow(tr("Объём, л:"), LitresAtLevel);
    PercentAtLevel = AnswerField(box);
    form->addRow(tr("Доля полного объёма, %:"), PercentAtLevel);
    UncertaintyAtLevel = AnswerField(box);
    UncertaintyAtLevel->setObjectName("UncertaintyAtLevel");
    UncertaintyLabel = new QLabel(tr("± л (k = 2):"), box);
    form->addRow(UncertaintyLabel, UncertaintyAtLevel);
    LevelError = MakeErrorLine(box);
    form->addRow(LevelError);
  }
  {
    auto [box, form] = section(tr("Уровень для объёма"));
    LitresInput = input(form, tr("О&бъём, л:"), "LitresInput");
    LevelForLitres = AnswerField(box);
    LevelForLitres->setObjectName("LevelForLitres");
    form->addRow(tr("Уровень, мм:"), LevelForLitres);
    LitresError = MakeErrorLine(box);
    form->addRow(LitresError);
  }
  {
    auto [box, form] = section(tr("Уровень для доли полного объёма"));
    PercentInput = input(form, tr("&Доля, %:"), "PercentInput");
    LevelForPercent = AnswerField(box);
    LevelForPercent->setObjectName("LevelForPercent");
    form->addRow(tr("Уровень, мм:"), LevelForPercent);
    LitresAtPercent = AnswerField(box);
    form->addRow(tr("Объём, л:"), LitresAtPercent);
    PercentError = MakeErrorLine(box);
    form->addRow(PercentError);
  }
  {
    auto [box, form] = section(QString());
    FillLimitLabel = new QLabel(box);
    box->setTitle(QString());
    FillLimitLevel = AnswerField(box);
    FillLimitLevel->setObjectName("FillLimitLevel");
    FillLimitLitres = AnswerField(box);
    form->addRow(FillLimitLabel);
    form->addRow(tr("Уровень, мм:"), FillLimitLevel);
    form->addRow(tr("Объём, л:"), FillLimitLitres);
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

  connect(&settings, &TToolSettingsStore::Changed, this, &TLevelVolumeTool::SetSettings);
  Answer();
}

void TLevelVolumeTool::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  GiveBackActivation(parentWidget());
}

void TLevelVolumeTool::SetCurrentTank(const TCurrentTank& tank) {
  Tank = tank;
  Answer();
}

void TLevelVolumeTool::SetSettings(const TToolSettings& settings) {
  Settings = settings;
  Answer();
}

QString TLevelVolumeTool::Number(double value) const { return NumberText(value, Separator); }

void TLevelVolumeTool::Answer() {
  for (QLineEdit* answer : {LitresAtLevel, PercentAtLevel, UncertaintyAtLevel, LevelForLitres, LevelForPercent,
                            LitresAtPercent, FillLimitLevel, FillLimitLitres})
    answer->clear();
  for (QLabel* error : {LevelError, LitresError, PercentError, Status})
    ShowErrorLine(*error, {});
  const bool toleranced = Settings.Tolerances.Any();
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
  std::optional<TVolumeCurve> curve;
  attempt(*Status, [&] { curve = ToolCurve(Tank.Tank, Settings); });
  if (!curve)
    return;

  // A number as the command line reads it, inside the range its option allows.
  const auto read = [&](const QLineEdit& field, long double minimum, std::optional<long double> maximum,
                        const QString& range) -> std::optional<long double> {
    const QString text = field.text().trimmed();
    if (text.isEmpty())
      return std::nullopt;
    const long double value = StrToFloat(text.toStdString(), Separator);
    if (value < minimum || (maximum && value > *maximum))
      throw Exception(range.toStdString());
    return value;
  };

  attempt(*LevelError, [&] {
    const auto level = read(*LevelInput, 0, std::nullopt, tr("Уровень не может быть меньше 0"));
    if (!level)
      return;
    const double litres = tables::LitresAtLevel(*curve, *level, Separator);
    LitresAtLevel->setText(Number(litres));
    PercentAtLevel->setText(Number(FillLevelAtLevel(*curve, static_cast<double>(*level)).Percent));
    if (toleranced) {
      const TUncertaintyPropagation propagation(Tank.Tank, Settings.Tolerances);
      // To the millilitre, as the litres themselves.
      const double expanded = propagation.AtLevel(static_cast<double>(*level)).ExpandedLitres;
      UncertaintyAtLevel->setText(Number(LitresOf(MillilitresOf(expanded * 1e6))));
    }
  });
  attempt(*LitresError, [&] {
    const auto litres = read(*LitresInput, 0, std::nullopt, tr("Объём не может быть меньше 0"));
    if (litres)
      LevelForLitres->setText(Number(tables::LevelForLitres(*curve, *litres)));
  });
  attempt(*PercentError, [&] {
    const auto percent = read(*PercentInput, 0, 100, tr("Доля полного объёма — от 0 до 100 %"));
    if (!percent)
      return;
    LevelForPercent->setText(Number(tables::LevelForPercent(*curve, *percent)));
    LitresAtPercent->setText(Number(FillLevelAtPercent(*curve, static_cast<double>(*percent)).Litres));
  });
  attempt(*Status, [&] {
    const TFillLevel limit = FillLevelAtPercent(*curve, Settings.FillLimitPercent);
    FillLimitLevel->setText(Number(limit.LevelMm));
    FillLimitLitres->setText(Number(limit.Litres));
  });
}

} // namespace torotare::window
