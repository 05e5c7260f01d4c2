#include "main/Unit2.h"

#include "export/Unit_xls.h"
#include "tools/certificate_print.h"
#include "main/exception_report.h"
#include "tools/grid_copy.h"
#include "main/layout_scale.h"
#include "tools/tank_tools.h"
#include "tools/volume_tips.h"
#include "model/tank_inputs.h"
#include "model/tare_table.h"
#include "view/cross_section.h"
#include "view/qimage_canvas.h"

#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>

#include <type_traits>
#include <utility>

namespace torotare::window {

TForm2* Form2 = nullptr;
TCavityProfile CavityProfile;
double DrawScale = 3.0;

namespace {

// Debian's fonts-wine keeps Wine's Tahoma outside the folders that fontconfig
// searches.
constexpr const char* TahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf"};

void LoadTahoma() {
  static const bool available = [] {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
      return true;
    for (const char* file : TahomaFiles)
      if (QFile::exists(QString::fromUtf8(file)) && QFontDatabase::addApplicationFont(QString::fromUtf8(file)) >= 0)
        return true;
    return false;
  }();
  (void)available;
}

// A control's left, top, right and bottom edges are scaled, so that controls
// that touch keep touching.
QRect Scaled(const QRect& rect, int numerator, int denominator) {
  const int left = MulDiv(rect.x(), numerator, denominator);
  const int top = MulDiv(rect.y(), numerator, denominator);
  return {left, top, MulDiv(rect.x() + rect.width(), numerator, denominator) - left,
          MulDiv(rect.y() + rect.height(), numerator, denominator) - top};
}

} // namespace

TForm2::TForm2(TNumberFormat numbers, QWidget* parent)
    : QWidget(parent), Format(std::move(numbers)) {
  Form2 = this;
  LoadTahoma();
  setupUi(this);
  sg_tare1->SetNumbers(Format);

  // Where Tahoma is missing, the system's sans-serif stands in.
  QFont windowFont = font();
  windowFont.setStyleHint(QFont::SansSerif);
  setFont(windowFont);

  // 2.5 mm in the user's own notation, so that it reads back under any locale.
  Edit4->setText(QString::fromStdString(DefaultWallThicknessText(Format)));

  const TLayoutScale scale = WindowLayoutScale(font());
  if (scale.Numerator != scale.Denominator)
    ScaleLayout(scale.Numerator, scale.Denominator);
  AutoSizeLabels();

  // Only now: setting the defaults above must not recalculate.
  ConnectHandlers();
  InstallAdditions();
}

TForm2::~TForm2() {
  if (Form2 == this)
    Form2 = nullptr;
}

void TForm2::ScaleLayout(int numerator, int denominator) {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) // the save dialog is a window of its own
      child->setGeometry(Scaled(child->geometry(), numerator, denominator));
  sg_tare1->ScaleBy(numerator, denominator);
  resize(MulDiv(width(), numerator, denominator), MulDiv(height(), numerator, denominator));
  AutoSizeLabels();
}

void TForm2::AutoSizeLabels() {
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7})
    label->adjustSize();
}

void TForm2::ConnectHandlers() {
  // Every handler runs guarded: a failure shows the report and the window
  // goes on, and no exception unwinds through the widget that raised the event.
  const auto wire = [this](auto* sender, auto signal, void (TForm2::*handler)(QObject*)) {
    connect(sender, signal, this, [this, sender, handler] { Guarded([&] { (this->*handler)(sender); }); });
  };
  wire(Edit1, &QLineEdit::textChanged, &TForm2::Edit1Change);
  wire(Edit2, &QLineEdit::textChanged, &TForm2::Edit2Change);
  wire(Edit3, &QLineEdit::textChanged, &TForm2::Edit3Change);
  wire(Edit4, &QLineEdit::textChanged, &TForm2::Edit3Change);
  wire(Edit5, &QLineEdit::textChanged, &TForm2::Edit3Change);
  wire(ScrollBar1, &QScrollBar::valueChanged, &TForm2::ScrollBar1Change);
  wire(ScrollBar2, &QScrollBar::valueChanged, &TForm2::ScrollBar2Change);
  wire(Button1, &QPushButton::clicked, &TForm2::Button1Click);
}

void TForm2::InstallAdditions() {
  const auto follow = [this](auto* addition) {
    using TAddition = std::remove_pointer_t<decltype(addition)>;
    connect(this, &TForm2::CurrentTankChanged, addition, &TAddition::SetCurrentTank);
  };
  follow(new tools::TVolumeTips(*Image1, *sg_tare1, sg_tare1->Cells(), Format, this));
  auto* printing = new tools::TCertificatePrinting(*this, Format, ShowCurrentException);
  follow(printing);
  auto* copy = new tools::TGridCopy(*sg_tare1, ShowCurrentException);
  follow(copy);
  follow(new tools::TTankTools(*this, *Image1, *sg_tare1, Format, ShowCurrentException, [copy] { copy->Copy(); },
                               [printing] { printing->Print(); }));
}

void TForm2::Publish() {
  Current.DrawScale = DrawScale;
  emit CurrentTankChanged(Current);
}

void TForm2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (Shown) // restored after minimising
    return;
  Shown = true;
  Guarded([this] { FormShow(this); });
  // The resize that comes with the showing: from here on the scale follows
  // the window's width.
  Guarded([this] { FormResize(this); });
}

void TForm2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Sizes set while the window is built are delivered before it shows; the
  // first drawings are at the starting scale.
  if (Shown)
    Guarded([this] { FormResize(this); });
}

void TForm2::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A window manager's frame arrives with a move, not a resize, yet it widens
  // the window that the scale is measured on.
  if (Shown && frameGeometry().width() != DrawnForWidth)
    Guarded([this] { FormResize(this); });
}

void TForm2::Edit1Change(QObject*) { Recalculate(); }
void TForm2::Edit2Change(QObject*) { Recalculate(); }
void TForm2::Edit3Change(QObject*) { Recalculate(); }
void TForm2::ScrollBar1Change(QObject*) { Recalculate(); }
void TForm2::ScrollBar2Change(QObject*) { Recalculate(); }

void TForm2::FormResize(QObject*) {
  Form2->DrawnForWidth = Form2->frameGeometry().width();
  DrawScale = view::ScaleForWindowWidth(Form2->DrawnForWidth, Form2->Image1->x());
  Form2->Publish();
  DrawCrossSection();
}

void TForm2::FormShow(QObject*) {
  // The model's header in the user's language; the command line and the
  // recorded tables keep it as written.
  static_assert(TareHeader[0] == "№" && TareHeader[1] == "Литры" && TareHeader[2] == "мм");
  const QString header[TareColumnCount] = {tr("№"), tr("Литры"), tr("мм")};
  TTareGridModel& grid = Form2->sg_tare1->Model();
  grid.BlankRow(0);
  for (int column = 0; column < TareColumnCount; ++column)
    grid.SetHeaderCell(column, header[column].toStdString());
  Recalculate();
}

void TForm2::Button1Click(QObject*) {
  const std::string sheetName = "Tare table";
  // A new dialog each time, so that its file name starts empty; Qt remembers
  // the folder visited last.
  QFileDialog SaveDialog1(this);
  SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1.setFileMode(QFileDialog::AnyFile);
  // Asks before replacing an existing file: a silent replacement could cost
  // the user a workbook they meant to keep.
  SaveDialog1.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (SaveDialog1.exec() != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty())
    return;
  xls::ExportGridToExcel(Form2->sg_tare1->Cells(), sheetName, SaveDialog1.selectedFiles().front().toStdString(),
                         ShowErrorMessage);
}

void Recalculate() {
  // The steps' failure goes on to the caller unchanged; the additions only
  // learn that the fields now hold a value the window refused.
  try {
    UpdateProfile();
    DrawCrossSection();
    FillTareTable();
  } catch (...) {
    Form2->Current.Refusal = std::current_exception();
    Form2->Publish();
    throw;
  }
  Form2->Current.Tank = Form2->TankRead;
  Form2->Current.Profile = CavityProfile;
  Form2->Current.Refusal = nullptr;
  Form2->Publish();
}

void UpdateProfile() {
  // The window's one reading of its six inputs.
  TTankInputs inputs;
  inputs.WallThickness = Form2->Edit4->text().toStdString();
  inputs.OuterDiameter = Form2->Edit1->text().toStdString();
  inputs.InnerDiameter = Form2->Edit2->text().toStdString();
  inputs.OverallHeight = Form2->Edit3->text().toStdString();
  inputs.ShapePosition = Form2->ScrollBar1->value();
  inputs.FullnessPosition = Form2->ScrollBar2->value();
  // Both sliders have the form's maximum of 200.
  Form2->TankRead =
      StoreTankProfile(inputs, Form2->Numbers(), Form2->ScrollBar1->maximum(), CavityProfile);
}

void DrawCrossSection() {
  TImage& image = *Form2->Image1;
  view::TQImageCanvas canvas(image.Picture());
  try {
    view::DrawProfile(canvas, CavityProfile, DrawScale);
  } catch (...) {
    image.update(); // what was drawn before the failure stays and shows
    throw;
  }
  image.update();
}

void FillTareTable() {
  TTareGridModel& grid = Form2->sg_tare1->Model();
  // A table too long is refused here, before the grid or the total change.
  TTareTable table(CavityProfile);
  TTareRow row;
  {
    TTareGridModel::TBatch batch(grid);
    for (int i = 1; i < grid.Grid().RowCount(); ++i)
      grid.BlankRow(i);
    grid.SetRowCount(2);
    for (int k = 0; !table.Done(); ++k) {
      grid.SetRowCount(k + 2);
      // A row that fails stays blank below the rows done, and the total keeps
      // its previous text.
      row = table.Next();
      grid.SetRow(k + 1, row);
    }
  }
  // The very last action: a new total re-runs Recalculate through Edit5's
  // change event, and this pass must not touch anything after it.
  Form2->Edit5->setText(QString::fromStdString(TareCellText(row, 1, Form2->Numbers())));
}

} // namespace torotare::window
