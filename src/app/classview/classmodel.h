#pragma once

// src/app/classview: the teacher's class overview. It builds on the class check of src/drive
// and the dialogs' prompter; the window creates it and hands it what it needs, and nothing here
// includes the window.

#include "core/course/course.h"
#include "drive/classtable.h"
#include "drive/filecheck.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QDate>
#include <QFont>
#include <memory>
#include <utility>
#include <vector>

/// The class as a table: one row a program file, the owner first, then one column a track
/// with the stored stars and the sign of what became of the stored list (classtable::Verdict:
/// in the goal, a crash, lines that ran out, the bound of time, no list …), each sign with a
/// colour of its own, then the total of stars, the file's name and why it cannot be read.
///
/// The tracks of track files the class has worked on have a column each, after Error in the
/// model (ownColumn), in the order of classtable::ordered; the view shows them after the ten
/// tracks. A column comes as the first file that holds its track is checked, named as that file
/// names it.
///
/// Seen through a course (setCourse), the tracks of track files are the course's own, in its
/// order and named as it names them, and two columns follow them: "klara" (how many of the
/// course's tracks the pupil has reached) and "längst" (the furthest open to the pupil); the
/// total counts the course's tracks. The view shows the course's tracks in its order.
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
    /// The background of a track's cell for each verdict; none for the goal.
    static QColor colour(classtable::Verdict verdict);
    /// The background of a file that cannot be read.
    static QBrush errorBrush();
    /// The font of a track's cell (over the table's): bold, so that the signs stand out.
    static QFont trackFont();
    /// The stored stars of a track as shown: "★★★", or "★×7" for more than three.
    static QString starsText(int stars);
    /// Whose row it is, as every cell's accessible text begins: the owner, or the file's name
    /// when the file names none.
    static QString spokenOwner(const FileCheck &file);

    using QAbstractTableModel::QAbstractTableModel;

    /// Whether `column` is a track file's track; the column of its first one.
    bool isOwnColumn(int column) const
    {
        return column >= FirstOwn && column < FirstOwn + int(own_.size());
    }
    static constexpr int FirstOwn = ColumnCount;
    /// The columns "klara" and "längst" of a course; -1 without one.
    int reachedColumn() const { return course_ ? FirstOwn + int(own_.size()) : -1; }
    int furthestColumn() const { return course_ ? reachedColumn() + 1 : -1; }

    /// The course the rows are seen through, its locks as they stand on `today`; none for the
    /// class as it is. Drops the rows.
    void setCourse(std::shared_ptr<const Course> course, QDate today);
    const Course *course() const { return course_.get(); }
    /// The model's column of the course's track `index`.
    int courseColumn(qsizetype index) const;
    const QList<classtable::OwnColumn> &ownColumns() const { return own_; }
    /// The track of a track file in `column` (isOwnColumn).
    const classtable::OwnColumn &ownColumn(int column) const { return own_.at(column - FirstOwn); }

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
    QVariant trackData(const FileCheck &file, const FileCheck::Track &track, const QString &name,
                       int role) const;
    /// Columns for the tracks of `file` not yet in the table.
    void addOwnColumns(const FileCheck &file);

    /// The course's own tracks, in its order.
    QList<classtable::OwnColumn> courseColumns() const;

    std::vector<std::pair<int, FileCheck>> rows_;
    QList<classtable::OwnColumn> own_;
    std::shared_ptr<const Course> course_;
    QDate today_;
};
