#pragma once

#include "model/number_format.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

class QLabel;
class QLineEdit;
class QWidget;

namespace torotare::tools {

// The tools' numbers are typed and shown as the window's: in the general
// format in the user's notation.
QString NumberText(double value, const TNumberFormat& numbers);

// The number a tool's field holds, read as the command line reads an
// option's number; nothing for an empty field. A text that does not read
// raises EConvertError with the field's label before its message
// ("Высота: '2,5x' is not a valid floating point value"), a number outside
// [minimum, maximum] an Exception naming the range.
std::optional<double> ReadNumberField(const QLineEdit& field, const QString& label, const TNumberFormat& numbers,
                                      std::optional<double> minimum = std::nullopt,
                                      std::optional<double> maximum = std::nullopt);

// A line in a tool's window that says what is wrong, in place of a report:
// dark red, selectable, hidden while empty.
QLabel* MakeErrorLine(QWidget* parent);
void ShowErrorLine(QLabel& line, const QString& text);

// The message of the exception being handled, for an error line; call only
// inside a catch block.
QString CurrentErrorText();

// Asks where to save, in the standard save dialog titled `title`: `filters`
// name the formats ("PDF (*.pdf)"); a name typed without an extension gets
// the chosen format's; an existing file is replaced only after the dialog's
// question. Returns the path, or an empty string when the user backs out.
QString AskSavePath(QWidget* parent, const QString& title, const QStringList& filters,
                    const QString& suggestedName = {});

// Asks for a file to read, in the standard open dialog.
QString AskOpenPath(QWidget* parent, const QString& title, const QStringList& filters);

// Gives the keyboard back to `window` once a tool window that had it has
// gone, as a window manager gives it back to a transient's owner; without
// one no window would be active, and the window's shortcuts would not work.
void GiveBackActivation(QWidget* window);

// The label without its mnemonic's ampersand and trailing colon: "Высота" for "В&ысота:".
QString PlainLabel(const QString& label);

} // namespace torotare::tools
