#include "tools/tool_fields.h"

#include "model/errors.h"
#include "model/number_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <exception>

namespace torotare::tools {

namespace {

// "*.pdf" in "PDF (*.pdf)": the suffix a name typed without one gets.
QString SuffixOf(const QString& filter) {
  const QRegularExpressionMatch match = QRegularExpression(R"(\*\.(\w+))").match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString NumberText(double value, const TNumberFormat& numbers) {
  return QString::fromStdString(numbers.Text(value));
}

QString PlainLabel(const QString& label) {
  QString plain = label;
  plain.remove(QRegularExpression(R"(&(?!&))"));
  while (plain.endsWith(u':') || plain.endsWith(u' '))
    plain.chop(1);
  return plain;
}

std::optional<double> ReadNumberField(const QLineEdit& field, const QString& label, const TNumberFormat& numbers,
                                      std::optional<double> minimum, std::optional<double> maximum) {
  const QString text = field.text().trimmed();
  if (text.isEmpty())
    return std::nullopt;
  const std::string name = PlainLabel(label).toStdString();
  long double value = 0;
  try {
    value = numbers.Read(text.toStdString());
  } catch (const EConvertError& e) {
    throw EConvertError(name + ": " + e.GetMessage());
  }
  if ((minimum && value < *minimum) || (maximum && value > *maximum)) {
    QString range;
    if (minimum && maximum)
      range = QCoreApplication::translate("TToolFields", "от %1 до %2").arg(NumberText(*minimum, numbers), NumberText(*maximum, numbers));
    else if (minimum)
      range = QCoreApplication::translate("TToolFields", "не меньше %1").arg(NumberText(*minimum, numbers));
    else
      range = QCoreApplication::translate("TToolFields", "не больше %1").arg(NumberText(*maximum, numbers));
    throw Exception(name + ": " + range.toStdString());
  }
  return static_cast<double>(value);
}

QLabel* MakeErrorLine(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName("ErrorLine");
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::darkRed);
  label->setPalette(palette);
  label->hide();
  return label;
}

void ShowErrorLine(QLabel& line, const QString& text) {
  line.setText(text);
  line.setVisible(!text.isEmpty());
}

QString CurrentErrorText() {
  try {
    throw;
  } catch (const Exception& e) {
    return QString::fromStdString(e.GetMessage());
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return {};
  }
}

void GiveBackActivation(QWidget* window) {
  if (!window)
    return;
  QPointer<QWidget> target(window);
  // Queued: asked for at once, it is lost while the closing window goes away.
  QMetaObject::invokeMethod(
      window,
      [target] {
        if (target && target->isVisible() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
          target->activateWindow();
      },
      Qt::QueuedConnection);
}

QString AskSavePath(QWidget* parent, const QString& title, const QStringList& filters, const QString& suggestedName) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(SuffixOf(filters.value(0)));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOf(filter)); });
  if (!suggestedName.isEmpty())
    dialog.selectFile(suggestedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().front();
}

QString AskOpenPath(QWidget* parent, const QString& title, const QStringList& filters) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().front();
}

} // namespace torotare::tools
