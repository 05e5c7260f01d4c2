#include "tools/tank_tools.h"

#include "tools/certificate_dialog.h"
#include "tools/curve_dialog.h"
#include "tools/tables_dialog.h"
#include "tools/level_volume_tool.h"
#include "tools/mounting_dialog.h"
#include "tools/product_line_tool.h"
#include "tools/tool_fields.h"
#include "tools/run_settings.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QWidget>

namespace torotare::tools {

namespace {

// Shows a tool window, or brings it forward when it is open already.
void Present(QWidget& tool) {
  tool.show();
  tool.raise();
  tool.activateWindow();
}

} // namespace

TTankTools::TTankTools(QWidget& window, QWidget& image, QTableView& grid, TNumberFormat numbers,
                       TReportCurrent report, std::function<void()> copyTable, std::function<void()> print)
    : QObject(&window), Window(window), Image(image), Grid(grid), Numbers(std::move(numbers)), Report(report),
      CopyTable(std::move(copyTable)), Print(std::move(print)), Settings(new TRunStore(Numbers, this)),
      ContextMenu(new QMenu(&window)) {
  ContextMenu->setObjectName("TankToolsMenu");
  AddEntry(tr("&Уровень и объём…"), QKeySequence(Qt::CTRL | Qt::Key_L), "LevelVolumeEntry",
           &TTankTools::OpenLevelVolume);
  AddEntry(tr("&Сертификат…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), "CertificateEntry",
           &TTankTools::OpenCertificate);
  AddEntry(tr("Градуировочная &кривая…"), QKeySequence(Qt::CTRL | Qt::Key_R), "CurveEntry", &TTankTools::OpenCurve);
  AddEntry(tr("&Таблицы датчиков уровня…"), QKeySequence(Qt::CTRL | Qt::Key_G), "GaugeTablesEntry",
           &TTankTools::OpenGaugeTables);
  AddEntry(tr("Установка и поп&лавок…"), QKeySequence(Qt::CTRL | Qt::Key_M), "MountingEntry",
           &TTankTools::OpenMounting);
  AddEntry(tr("&Модельный ряд…"), QKeySequence(Qt::CTRL | Qt::Key_B), "ProductLineEntry",
           &TTankTools::OpenProductLine);
  ContextMenu->addSeparator();

  // Ctrl+C and Ctrl+P keep working as they always have (the copy only in the
  // table); the menu shows them, and they act while it is open.
  const auto keyOfMenu = [this](const QString& text, QKeySequence::StandardKey key, const char* name,
                                std::function<void()>& act) {
    auto* entry = ContextMenu->addAction(text);
    entry->setObjectName(name);
    entry->setShortcut(QKeySequence(key));
    entry->setShortcutContext(Qt::WidgetShortcut);
    connect(entry, &QAction::triggered, this, [this, &act] { Guarded(Report, [&act] { act(); }); });
  };
  keyOfMenu(tr("К&опировать таблицу"), QKeySequence::Copy, "CopyTableEntry", CopyTable);
  keyOfMenu(tr("&Печать…"), QKeySequence::Print, "PrintEntry", Print);

  Image.installEventFilter(this);
  Grid.installEventFilter(this);
  GridViewport = Grid.viewport();
  GridViewport->installEventFilter(this);
}

TTankTools::~TTankTools() = default;

QAction* TTankTools::AddEntry(const QString& text, const QKeySequence& keys, const char* name,
                              void (TTankTools::*open)()) {
  // One action serves the menu and the window's shortcut.
  auto* entry = new QAction(text, &Window);
  entry->setObjectName(name);
  entry->setShortcut(keys);
  entry->setShortcutContext(Qt::WindowShortcut);
  Window.addAction(entry);
  ContextMenu->addAction(entry);
  connect(entry, &QAction::triggered, this, [this, open] { Guarded(Report, [this, open] { (this->*open)(); }); });
  return entry;
}

void TTankTools::SetCurrentTank(const TCurrentTank& tank) {
  Tank = tank;
  emit CurrentTankChanged(Tank);
}

bool TTankTools::eventFilter(QObject* watched, QEvent* event) {
  // Only addresses are compared: the filter also sees the events of a grid
  // being destroyed, when it is a QTableView no more.
  const bool grid = watched == &Grid || watched == GridViewport;
  if (watched != &Image && !grid)
    return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::ContextMenu) {
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    ShowMenu(menuEvent->reason() == QContextMenuEvent::Mouse || !grid ? menuEvent->globalPos()
                                                                       : KeyboardMenuPosition());
    return true;
  }
  // The Menu key and Shift+F10 open it from the keyboard; the X server's
  // context-menu event that may follow the Menu key finds it open already.
  if (watched == &Grid && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
      ShowMenu(KeyboardMenuPosition());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TTankTools::ShowMenu(const QPoint& globalPosition) {
  if (ContextMenu->isVisible())
    return;
  ContextMenu->popup(globalPosition);
}

// Under the table's current cell, or at its middle without one.
QPoint TTankTools::KeyboardMenuPosition() const {
  const QRect cell = Grid.visualRect(Grid.currentIndex());
  QWidget* viewport = Grid.viewport();
  if (cell.isValid() && viewport->rect().intersects(cell))
    return viewport->mapToGlobal(QPoint(cell.left(), cell.bottom()));
  return viewport->mapToGlobal(viewport->rect().center());
}

void TTankTools::OpenLevelVolume() {
  if (!LevelVolume) {
    LevelVolume = new TLevelVolumeTool(*Settings, &Window);
    LevelVolume->SetCurrentTank(Tank);
    connect(this, &TTankTools::CurrentTankChanged, LevelVolume, &TLevelVolumeTool::SetCurrentTank);
  }
  Present(*LevelVolume);
}

void TTankTools::OpenCertificate() {
  Tank.RaiseRefusal();
  TCertificateDialog dialog(Tank.Tank, *Settings, Report, &Window);
  dialog.exec();
  GiveBackActivation(&Window);
}

void TTankTools::OpenCurve() {
  Tank.RaiseRefusal();
  TCurveDialog dialog(Tank.Tank, *Settings, Report, &Window);
  dialog.exec();
  GiveBackActivation(&Window);
}

void TTankTools::OpenGaugeTables() {
  Tank.RaiseRefusal();
  TTablesDialog dialog(Tank.Tank, *Settings, Report, &Window);
  dialog.exec();
  GiveBackActivation(&Window);
}

void TTankTools::OpenMounting() {
  Tank.RaiseRefusal();
  TMountingDialog dialog(Tank.Tank, *Settings, &Window);
  dialog.exec();
  GiveBackActivation(&Window);
}

void TTankTools::OpenProductLine() {
  if (!ProductLine)
    ProductLine = new TProductLineTool(*Settings, Report, &Window);
  Present(*ProductLine);
}

} // namespace torotare::tools
