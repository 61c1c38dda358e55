/*
 * Rewrites the text of the size and date cells of a QFileSystemModel in the default locale; other
 * roles, other columns and other source models pass through unchanged.
 */
#include "app/dialogs/swedishfilecolumns.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

// The columns of QFileSystemModel.
constexpr int sizeColumn = 1;
constexpr int dateColumn = 3;

} // namespace

QVariant SwedishFileColumns::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole ||
        (index.column() != sizeColumn && index.column() != dateColumn))
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, so the proxy's index is mapped back first.
    const QModelIndex source = mapToSource(index);
    if (index.column() == sizeColumn)
        return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
    return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
}
