#include "tools/curve_dialog.h"

#include "tools/tool_fields.h"
#include "tools/tool_run.h"
#include "report/report_files.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace torotare::tools {

namespace {

// The curve on the screen: the very picture a save writes as PNG, scaled
// into the widget's box with its proportions kept.
class TCurveView final : public QWidget {
public:
  TCurveView(QImage picture, QWidget* parent) : QWidget(parent), Picture(std::move(picture)) {
    setObjectName("CurveView");
    setMinimumSize(560, 350);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::white);
    const QSize size = Picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect box(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(box, Picture);
  }

private:
  QImage Picture;
};

} // namespace

TCurveDialog::TCurveDialog(const TTank& tank, const TRunStore& store, TReportCurrent report, QWidget* parent)
    : QDialog(parent), Input(Assemble(ToolRun(store.Settings(), tank), store)), Report(report) {
  setObjectName("CurveDialog");
  const std::string& serial = Input->Run().Serial;
  setWindowTitle(serial.empty() ? tr("Градуировочная кривая")
                                : tr("Градуировочная кривая № %1").arg(QString::fromStdString(serial)));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new TCurveView(report::CurveImage(*Input), this), 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* save = buttons->addButton(tr("&Сохранить…"), QDialogButtonBox::ActionRole);
  save->setObjectName("SaveCurve");
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, [this] { Guarded(Report, [this] { Save(); }); });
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
  report::WriteCurvePicture(QFile::encodeName(path).toStdString(), *Input);
}

} // namespace torotare::tools
