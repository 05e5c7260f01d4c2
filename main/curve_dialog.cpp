#include "main/curve_dialog.h"

#include "main/exception_report.h"
#include "main/tool_fields.h"
#include "platform/user_locale.h"
#include "report/calibration_curve.h"
#include "report/report_files.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace torotare::window {

namespace {

// The curve on the screen: the report's own drawing, in the widget's box.
class TCurveView final : public QWidget {
public:
  TCurveView(std::vector<report::TCurvePoint> points, const TFillLevel& fillLimit, std::string decimalSeparator,
             QWidget* parent)
      : QWidget(parent), Points(std::move(points)), Curve(Points, fillLimit, std::move(decimalSeparator)) {
    setObjectName("CurveView");
    setMinimumSize(560, 360);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    Curve.Paint(painter, QRectF(rect()).adjusted(8, 8, -8, -8));
  }

private:
  std::vector<report::TCurvePoint> Points; // before Curve, which holds on to them
  report::TCalibrationCurve Curve;
};

} // namespace

TCurveDialog::TCurveDialog(const TTank& tank, const TToolSettings& settings, std::string decimalSeparator,
                           QWidget* parent)
    : QDialog(parent), Separator(std::move(decimalSeparator)) {
  setObjectName("CurveDialog");
  Input.Tank = tank;
  Input.Serial = settings.Serial;
  Input.FillPercent = settings.FillLimitPercent;
  setWindowTitle(Input.Serial.empty() ? tr("Градуировочная кривая")
                                      : tr("Градуировочная кривая № %1").arg(QString::fromStdString(Input.Serial)));

  const TCavityProfile profile = ProfileOf(tank);
  const TFillLevel limit = FillLevelAtPercent(profile, Input.FillPercent);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new TCurveView(report::MakeCalibrationCurve(profile), limit, Separator, this), 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* save = buttons->addButton(tr("&Сохранить…"), QDialogButtonBox::ActionRole);
  save->setObjectName("SaveCurve");
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, [this] { Guarded([this] { Save(); }); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(800, 560);
}

void TCurveDialog::Save() {
  const QString path = AskSavePath(this, tr("Сохранить градуировочную кривую"),
                                   {tr("Рисунок PNG (*.png)"), tr("Рисунок SVG (*.svg)")},
                                   tr("кривая") + QStringLiteral(".png"));
  if (path.isEmpty())
    return;
  const report::TReportLocale locale{Separator, QString::fromStdString(platform::UserDateToday())};
  report::WriteCurvePicture(QFile::encodeName(path).toStdString(), Input, locale);
}

} // namespace torotare::window
