#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class CourseEditorWindow;
class Prompter;
class QAction;
class QMenu;
class QWidget;
struct Course;

/// "Arkiv" → "Ny kurs…" and "Redigera kurs…": opens the course editor on a new course or on a
/// course file. The main window only creates it, and asks it to close its editors at the end.
class CourseEditors : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QWidget *window = nullptr;
        Prompter *prompter = nullptr;
        QMenu *fileMenu = nullptr; ///< the items go before `before`
        QAction *before = nullptr;
        const QString *folder = nullptr; ///< where the file dialogs open first
    };
    CourseEditors(Parts parts, QObject *parent = nullptr);

    /// "Ny kurs…": an empty course with an identity of its own.
    CourseEditorWindow *newClick();
    /// "Redigera kurs…": a course file, through the file dialog.
    void editClick();
    /// The course file at `path`; its refusal is shown, and nothing opens.
    CourseEditorWindow *fromFile(const QString &path);

    /// The editors open now.
    QList<CourseEditorWindow *> windows() const;
    /// Closes every editor, each asking about its unsaved changes; false when one stays open.
    bool closeAll();

    QAction *newItem() const { return newItem_; }
    QAction *editItem() const { return editItem_; }

private:
    CourseEditorWindow *open(const Course &course, const QString &path);

    Parts parts_;
    QAction *newItem_ = nullptr;
    QAction *editItem_ = nullptr;
    QList<QPointer<CourseEditorWindow>> windows_;
};
