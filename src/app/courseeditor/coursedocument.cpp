/*
 * Holds a course as a value and changes it through an undo stack of before-and-after copies.
 * edit() only pushes a step; the stack runs its redo(), which calls put() to store the course and
 * emit changed(). An undo takes the same way with the earlier copy.
 */
#include "app/courseeditor/coursedocument.h"

#include "core/course/courseedit.h"
#include "core/course/coursefileopen.h"

#include <QUndoCommand>

/// One edit of the course: the course before it and after it.
class CourseStep final : public QUndoCommand
{
public:
    CourseStep(CourseDocument &doc, const QString &name, Course before, Course after,
               int chosenBefore, int chosenAfter, CourseDocument::Merge merge)
        : QUndoCommand(name), doc_(doc), before_(std::move(before)), after_(std::move(after)),
          chosenBefore_(chosenBefore), chosenAfter_(chosenAfter), merge_(merge)
    {
    }

    // Qt tries to merge only steps with equal ids and leaves -1 alone, so Merge::None keeps a step
    // apart.
    int id() const override { return int(merge_); }
    void undo() override { doc_.put(before_, chosenBefore_); }
    void redo() override { doc_.put(after_, chosenAfter_); }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const CourseStep *>(other);
        // The stars and the day of one track merge; of another they are a step of their own.
        if (next->chosenBefore_ != chosenAfter_)
            return false;
        after_ = next->after_;
        chosenAfter_ = next->chosenAfter_;
        // Typing a letter and deleting it again gives a merged step that changes nothing; marked
        // obsolete, it is dropped from the stack.
        setObsolete(after_ == before_);
        return true;
    }

private:
    CourseDocument &doc_;
    Course before_;
    Course after_;
    int chosenBefore_;
    int chosenAfter_;
    CourseDocument::Merge merge_;
};

CourseDocument::CourseDocument(Course course, QString path)
    : course_(std::move(course)), path_(std::move(path))
{
}

void CourseDocument::edit(const QString &name, const Course &after, int chosenBefore,
                          int chosenAfter, Merge merge)
{
    if (after == course_)
        return;
    // push() calls redo() at once, so course_ already equals `after` when this returns.
    history_.push(new CourseStep(*this, name, course_, after, chosenBefore, chosenAfter, merge));
}

void CourseDocument::put(const Course &course, int chosen)
{
    course_ = course;
    emit changed(chosen);
}

bool CourseDocument::save(const QString &path, QString &error)
{
    error = courseedit::saveRefusal(course_);
    if (error.isEmpty())
        error = coursefileopen::save(path, course_).value_or(QString());
    if (!error.isEmpty())
        return false;
    // Reached only after a successful write, so a failed save leaves the old path and the modified
    // state.
    path_ = path;
    history_.setClean();
    return true;
}
