#pragma once

#include <QString>

class QTableView;

namespace torotare::window {

// The cells of the view's selection as a spreadsheet pastes them: the
// header's texts, then one line per row, cells separated by tabs, numbers as
// the grid shows them (the user's decimal separator). The rows and columns
// are those holding a selected cell; a cell left out of the selection in
// their crossing stays empty. Nothing selected copies every row.
QString GridSelectionText(const QTableView& view);

// Ctrl+C (the platform's copy keys) in `view` puts GridSelectionText on the
// clipboard, in place of the view's own copy of the current cell alone.
void InstallGridCopy(QTableView& view);

} // namespace torotare::window
