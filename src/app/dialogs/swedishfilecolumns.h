#pragma once

#include <QIdentityProxyModel>

/// The size and date columns of the file dialogs in the program's locale. Qt's file model writes
/// them in the system's locale ("2 bytes", "17 Dec 2026" under LANG=C); this one writes them as
/// every other number and date of the program, in Swedish ("2 byte", "2026-12-17 13:23").
class SwedishFileColumns : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override;
};
