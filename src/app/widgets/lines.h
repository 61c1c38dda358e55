#pragma once

#include <QStringList>

class QListWidget;

/// The list boxes of the window (the instruction list and the hidden lists) used as lists of
/// lines, with the selection as one index: -1 when no line is selected.
namespace lines {

QStringList all(const QListWidget *list);
void replace(QListWidget *list, const QStringList &lines);
/// The selected line, or -1.
int selected(const QListWidget *list);
/// Selects line `index`; any index outside the list clears the selection.
void select(QListWidget *list, int index);

} // namespace lines
