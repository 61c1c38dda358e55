/*
 * Sorts the class table by ClassModel::SortRole, comparing texts with a Swedish collator and
 * leaving the other values to Qt's own comparison.
 */
#include "app/classview/classsortmodel.h"

#include "app/classview/classmodel.h"

ClassSortModel::ClassSortModel(QObject *parent)
    : QSortFilterProxyModel(parent), collator_(QLocale(QLocale::Swedish, QLocale::Sweden))
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collator_.setNumericMode(true); // "elev2.kvl" before "elev10.kvl"
    // Without this the proxy would sort by the shown text, in which "★×7" is no number.
    setSortRole(ClassModel::SortRole);
}

bool ClassSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant l = left.data(sortRole());
    const QVariant r = right.data(sortRole());
    // Both sides must be texts for the collator; a number or an empty value on either side goes to
    // the base class.
    if (l.typeId() == QMetaType::QString && r.typeId() == QMetaType::QString)
        return collator_.compare(l.toString(), r.toString()) < 0;
    return QSortFilterProxyModel::lessThan(left, right);
}
