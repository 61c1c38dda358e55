/*
 * Opens a course file, puts its tracks in the menu in place of the built-in ones and keeps their
 * texts, locks and the status line up to date. Until open() has succeeded there is no course:
 * refresh() then shows at most the course name the workspace carries, and nextAfter() gives
 * nothing. play() loads nothing into the window itself but emits builtinWanted() or ownWanted()
 * for a listener to act on.
 */
#include "app/course/courseplayer.h"

#include "app/dialogs/prompter.h"
#include "core/course/coursefile.h"
#include "core/course/coursefileopen.h"
#include "core/course/courseprogress.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

CoursePlayer::CoursePlayer(Parts parts) : parts_(std::move(parts))
{
    openItem_ = new QAction(QStringLiteral("Öppna &kurs…"), parts_.fileMenu);
    parts_.fileMenu->insertAction(parts_.openBefore, openItem_);
    connect(openItem_, &QAction::triggered, this, &CoursePlayer::openClick);
    status_ = new QLabel(parts_.statusBar);
    status_->setTextFormat(Qt::PlainText);
    parts_.statusBar->addWidget(status_, 1);
    parts_.statusBar->setSizeGripEnabled(false);
    parts_.statusBar->hide();
}

CoursePlayer::~CoursePlayer() = default;

bool CoursePlayer::open(const QString &path)
{
    auto read = coursefileopen::read(path);
    // Returning before any member is assigned is what leaves a course already open untouched.
    if (const QString *problem = std::get_if<QString>(&read)) {
        parts_.prompter->message(parts_.window, *problem, Prompter::Icon::Warning);
        return false;
    }
    course_ = std::move(std::get<Course>(read));
    file_ = QFileInfo(path).absoluteFilePath();

    // The course's tracks take the ten's place at the top of the menu, in the course's order.
    for (QAction *item : std::as_const(items_))
        delete item;
    items_.clear();
    // Deleting an action also takes it out of the menu, so the old section and items are gone
    // before the top entry is looked up. On the first course section_ is null, which delete
    // accepts.
    delete section_;
    QAction *first = parts_.chooseMenu->actions().value(0);
    section_ = parts_.chooseMenu->insertSection(first, course_->name);
    for (int i = 0; i < course_->tracks.size(); ++i) {
        auto *item = new QAction(course_->tracks[i].name, parts_.chooseMenu);
        parts_.chooseMenu->insertAction(first, item);
        // The index is captured, not the track: the items are rebuilt whenever course_ is
        // replaced, so i fits the course that is open.
        connect(item, &QAction::triggered, this, [this, i] { play(i); });
        items_.append(item);
    }
    for (QAction *builtin : std::as_const(parts_.builtinItems))
        builtin->setVisible(false);
    emit opened();
    return true;
}

void CoursePlayer::openClick()
{
    const QString folder = file_.isEmpty() ? *parts_.folder : QFileInfo(file_).path();
    const QString chosen = parts_.prompter->openFileName(
        parts_.window, QStringLiteral("Öppna kurs"), folder,
        QStringLiteral("Kurvlekkurser (*.%1)").arg(coursefile::suffix));
    if (!chosen.isEmpty())
        open(chosen);
}

CourseStanding CoursePlayer::standing(const Workspace &work) const
{
    // Dereferences course_ without a test, so callers must know that a course is open, as
    // refresh() and nextAfter() make sure of first.
    return courseunlock::standing(*course_, courseprogress::progress(*course_, work),
                                  parts_.today());
}

void CoursePlayer::refresh(const Workspace &work)
{
    if (!course_) {
        // A program file of a course that is not open names it, so the pupil knows which one.
        status_->setText(work.courseName.isEmpty()
                             ? QString()
                             : QStringLiteral("Kurs: %1").arg(work.courseName));
        parts_.statusBar->setVisible(!work.courseName.isEmpty());
        return;
    }
    const CourseStanding s = standing(work);
    const QList<courseprogress::MenuEntry> entries = courseprogress::menu(*course_, s);
    for (int i = 0; i < items_.size() && i < entries.size(); ++i) {
        items_[i]->setText(entries[i].text);
        items_[i]->setEnabled(entries[i].enabled);
    }
    status_->setText(courseprogress::statusText(*course_, s));
    parts_.statusBar->show();
}

std::optional<int> CoursePlayer::nextAfter(const Workspace &work, int slot) const
{
    if (!course_)
        return std::nullopt;
    // A slot for which the course has no index has no next track either.
    const auto index = courseprogress::indexOf(*course_, work, slot);
    return index ? courseprogress::next(standing(work), *index) : std::nullopt;
}

void CoursePlayer::play(int index)
{
    if (!course_ || index < 0 || index >= course_->tracks.size())
        return;
    const CourseTrack &track = course_->tracks[index];
    if (track.isBuiltin()) {
        emit builtinWanted(track.builtin);
        return;
    }
    // The course file's reader has read this track already: it reads again as it did then.
    auto read = trackfile::read(track.file);
    if (const QString *problem = std::get_if<QString>(&read)) {
        parts_.prompter->message(parts_.window, *problem, Prompter::Icon::Warning);
        return;
    }
    // This refers into the local read and ends with it when play() returns, so a directly
    // connected slot must copy what it wants to keep.
    const TrackData &data = std::get<TrackData>(read);
    emit ownWanted(data, trackfile::idOf(data), trackfile::versionOf(data));
}
