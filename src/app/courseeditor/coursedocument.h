#pragma once

// src/app/courseeditor: the course editor, a window of its own with its own undo history. It
// builds on the dialogs' prompter and on the core's course units; the main window only opens it.

#include "core/course/course.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

/// The course being edited, as a document: the course value, its undo history and its file.
/// Every edit is one step that keeps the course before and after it (a course is small: its
/// tracks' files are shared, not copied); "modified" is the history's not being clean.
class CourseDocument : public QObject
{
    Q_OBJECT

public:
    explicit CourseDocument(Course course, QString path = {});

    const Course &course() const { return course_; }
    const QString &path() const { return path_; }
    QUndoStack &history() { return history_; }
    bool modified() const { return !history_.isClean(); }

    /// What makes steps one: steps of the same kind on the same track that follow each other
    /// merge (typing in one field, turning the stars up one by one).
    enum class Merge
    {
        None = -1,
        Name = 1,
        Author,
        Stars,
        Opens,
    };
    /// The course becomes `after`, as one step named `name`; nothing when it is so already.
    /// `chosenBefore` and `chosenAfter` are the tracks chosen in the list around the step, chosen
    /// again by its undo and redo.
    void edit(const QString &name, const Course &after, int chosenBefore, int chosenAfter,
              Merge merge = Merge::None);

    /// Writes the course to `path`: then the document's file, and clean. False with the sentence
    /// to show in `error`.
    bool save(const QString &path, QString &error);

signals:
    /// The course changed (an undo or a redo included); `chosen` is the track to choose, -1 for
    /// none.
    void changed(int chosen);

private:
    friend class CourseStep;
    void put(const Course &course, int chosen);

    Course course_;
    QString path_;
    QUndoStack history_;
};
