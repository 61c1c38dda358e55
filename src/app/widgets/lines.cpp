#include "app/widgets/lines.h"

#include <QItemSelectionModel>
#include <QListWidget>

namespace lines {

QStringList all(const QListWidget *list)
{
    QStringList out;
    out.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void replace(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
}

int selected(const QListWidget *list)
{
    const QModelIndexList rows = list->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void select(QListWidget *list, int index)
{
    if (index < 0 || index >= list->count()) {
        // Without a current item the list draws no focus frame on a line that is not selected.
        list->selectionModel()->clear();
        return;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

} // namespace lines
