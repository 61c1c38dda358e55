#pragma once

// src/app/classview: the teacher's class overview. It builds on the class check of src/drive
// and the dialogs' prompter; the window creates it and hands it what it needs, and nothing here
// includes the window.

#include "drive/filecheck.h"

#include <QAbstractTableModel>
#include <utility>
#include <vector>

/// The class as a table: one row a program file, the owner first, then one column a track
/// with the stored stars and a mark where the stored list does not reach the goal, the total
/// of stars, the file's name and why it cannot be read.
class ClassModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Owner = 0,
        FirstTrack = 1, ///< track n in column n
        Stars = FirstTrack + Workspace::trackCount,
        File,
        Error,
        ColumnCount
    };
    /// A value to sort by: numbers for the stars, the text elsewhere.
    static constexpr int SortRole = Qt::UserRole;
    /// The mark beside the stars of a list that does not reach the goal.
    static QString failMark() { return QStringLiteral("✗"); }

    using QAbstractTableModel::QAbstractTableModel;

    void clear();
    /// The file at `index` of the folder's list.
    void add(int index, const FileCheck &file);
    const FileCheck &file(int row) const { return rows_.at(static_cast<size_t>(row)).second; }
    /// The files in the folder's order, whatever order they were checked in.
    std::vector<FileCheck> filesInOrder() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant trackData(const FileCheck &file, int track, int role) const;

    std::vector<std::pair<int, FileCheck>> rows_;
};
