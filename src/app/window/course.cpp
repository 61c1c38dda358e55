// Playing a course: the player asks for its tracks, the window chooses them as it chooses any
// other; a course's work is the work on its tracks, kept where all work is.

#include "app/course/courseplayer.h"
#include "app/document/pupildocument.h"
#include "app/tracks/owntracks.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/trackpicture.h"
#include "app/window/unit1.h"
#include "core/course/courseprogress.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QStatusBar>

void TForm1::buildCoursePlay()
{
    QList<QAction *> builtin;
    for (int n = 1; n <= Workspace::trackCount; ++n)
        builtin.append(trackItem(n));
    course_ = std::make_unique<CoursePlayer>(
        CoursePlayer::Parts{this, &prompter_, MenuItem1, classOverviewItem, MenuItem4, builtin,
                            statusBar(), &state_.SKRIVDIR, [] { return QDate::currentDate(); }});
    connect(course_.get(), &CoursePlayer::opened, this, &TForm1::showCourse);
    const auto chosen = [this] {
        // Work on a course's track is work on the course: a save names it.
        const Course *course = course_->course();
        state_.work.courseId = course->id;
        state_.work.courseName = course->name;
        document_->update(lines::all(ListBox1));
        Checkbutts();
    };
    connect(course_.get(), &CoursePlayer::builtinWanted, this, [this, chosen](int number) {
        if (!running() && MenuItem4Click(trackItem(number)))
            chosen();
    });
    connect(course_.get(), &CoursePlayer::ownWanted, this,
            [this, chosen](const TrackData &track, const QString &id, const QString &version) {
                if (!running() && chooseOwnTrack(track, id, version))
                    chosen();
            });
}

void TForm1::showCourse()
{
    // The track on view keeps its work; the course's tracks are chosen from "Välj övning".
    skrivlista();
    const Course *course = course_->course();
    state_.work.courseId = course->id;
    state_.work.courseName = course->name;
    // A track of the course on view (a program file opened first) stays, with its work.
    if (currentTrack() && !trackHidden() &&
        courseprogress::indexOf(*course, state_.work, *currentTrack())) {
        document_->update(lines::all(ListBox1));
        Checkbutts();
        return;
    }
    for (TrackPicture *picture : {bana, Bil, Bom1, bom2})
        picture->hide();
    Panel3->hide();
    Panel5->hide();
    ListBox1->clear();
    ownShown_.reset();
    showTrack(std::nullopt);
    ownTracks_->shown(TrackData{}, false);
    document_->showTrack(std::nullopt, {});
    document_->update({});
    Checkbutts();
}

bool TForm1::playCourseNext()
{
    const auto slot = currentTrack();
    if (!course_->course() || !slot)
        return false;
    skrivlista();
    const auto next = course_->nextAfter(state_.work, *slot);
    if (!next)
        return false;
    course_->play(*next);
    return true;
}
