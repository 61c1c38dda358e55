#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

/// The class table as the teacher sorts it: names in Swedish order (å, ä, ö after z, case
/// ignored) whatever the computer's language, numbers as numbers.
class ClassSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ClassSortModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QCollator collator_;
};
