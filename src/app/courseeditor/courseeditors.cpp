/*
 * Adds two items to a menu and opens an editor window for a new course or one read from a file.
 * Both ways end in open(), which shows the window and remembers it by a guarded pointer. The
 * windows delete themselves when closed, so entries can turn null, and windows() leaves those out.
 */
#include "app/courseeditor/courseeditors.h"

#include "app/courseeditor/courseeditorwindow.h"
#include "app/dialogs/prompter.h"
#include "core/course/courseedit.h"
#include "core/course/coursefile.h"
#include "core/course/coursefileopen.h"

#include <QAction>
#include <QMenu>

CourseEditors::CourseEditors(Parts parts, QObject *parent) : QObject(parent), parts_(parts)
{
    newItem_ = new QAction(QStringLiteral("N&y kurs…"), parts_.fileMenu);
    editItem_ = new QAction(QStringLiteral("R&edigera kurs…"), parts_.fileMenu);
    parts_.fileMenu->insertAction(parts_.before, newItem_);
    parts_.fileMenu->insertAction(parts_.before, editItem_);
    connect(newItem_, &QAction::triggered, this, &CourseEditors::newClick);
    connect(editItem_, &QAction::triggered, this, &CourseEditors::editClick);
}

CourseEditorWindow *CourseEditors::newClick()
{
    return open(courseedit::make(), QString());
}

void CourseEditors::editClick()
{
    const QString path = parts_.prompter->openFileName(
        parts_.window, QStringLiteral("Redigera kurs"), parts_.folder ? *parts_.folder : QString(),
        QStringLiteral("Kurvlekkurser (*.%1)").arg(coursefile::suffix));
    if (!path.isEmpty())
        fromFile(path);
}

CourseEditorWindow *CourseEditors::fromFile(const QString &path)
{
    auto read = coursefileopen::read(path);
    if (const QString *error = std::get_if<QString>(&read)) {
        parts_.prompter->message(parts_.window, *error, Prompter::Icon::Warning);
        return nullptr;
    }
    return open(std::get<Course>(read), path);
}

CourseEditorWindow *CourseEditors::open(const Course &course, const QString &path)
{
    auto *window = new CourseEditorWindow(course, path, *parts_.prompter, parts_.window);
    window->setProposedFolder(parts_.folder ? *parts_.folder : QString());
    // Entries of deleted windows are dropped here, so the list does not grow with every editor
    // ever opened.
    windows_.removeAll(nullptr);
    windows_ << window;
    window->show();
    return window;
}

QList<CourseEditorWindow *> CourseEditors::windows() const
{
    QList<CourseEditorWindow *> out;
    for (const auto &w : windows_)
        if (w)
            out << w;
    return out;
}

bool CourseEditors::closeAll()
{
    // The loop walks a copy, so windows_ may change meanwhile. It stops at the first editor that
    // refuses to close; those closed before it stay closed, and those after it are not asked.
    for (CourseEditorWindow *w : windows())
        if (!w->close())
            return false;
    return true;
}
