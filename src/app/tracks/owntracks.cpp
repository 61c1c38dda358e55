/*
 * Opens track files and keeps the menus, the recent list and the task card in step with them.
 * open() reads a file, records it as recent and emits trackRead; the window answers by calling
 * shown(), which sets the task. justOpened_ and opening_ are set only around that signal, so
 * shown() can tell a fresh opening from a return to a track already open.
 */
#include "app/tracks/owntracks.h"

#include "app/dialogs/prompter.h"
#include "app/widgets/taskcover.h"
#include "core/settings/recenttracks.h"
#include "core/track/trackfileopen.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

// cover_ is made from parts_.trackArea, so parts_ must stay declared before cover_ in the class.
OwnTracks::OwnTracks(Parts parts)
    : parts_(std::move(parts)), cover_(new TaskCover(parts_.trackArea)),
      recent_(recenttracks::load()), names_(recenttracks::loadNames())
{
    openItem_ = new QAction(QStringLiteral("Öppna &bana…"), parts_.fileMenu);
    parts_.fileMenu->insertAction(parts_.openBefore, openItem_);
    connect(openItem_, &QAction::triggered, this, &OwnTracks::openClick);

    parts_.chooseMenu->addSeparator();
    recentMenu_ = parts_.chooseMenu->addMenu(QStringLiteral("&Egna banor"));
    refreshRecentMenu();

    taskItem_ = parts_.helpMenu->addAction(QStringLiteral("&Uppgift"));
    hintItem_ = parts_.helpMenu->addAction(QStringLiteral("&Ledtråd"));
    connect(taskItem_, &QAction::triggered, this,
            [this] { cover_->present(taskHeading(), task_); });
    // Starts with an empty track that is not an own one: the task item is disabled and the card
    // hidden.
    shown(TrackData{}, false);
}

OwnTracks::~OwnTracks() = default;

bool OwnTracks::open(const QString &path)
{
    auto read = trackfileopen::read(path);
    if (const QString *problem = std::get_if<QString>(&read)) {
        parts_.prompter->message(parts_.window,
                                 QStringLiteral("Kunde inte öppna banan %1.\n\n%2")
                                     .arg(QFileInfo(path).fileName(), *problem),
                                 Prompter::Icon::Warning);
        return false;
    }
    const TrackData &track = std::get<TrackData>(read);
    // A draft reads without error but is refused here, before the recent list or the track on view
    // is touched.
    if (track.draft) {
        parts_.prompter->message(parts_.window, trackfile::draftRefused(), Prompter::Icon::Warning);
        return false;
    }
    // The list is written only when it changes: the settings file is synced to disk, which on
    // a busy disk takes longer than reading the whole track.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = recenttracks::withOpened(recent_, path);
    // The name is compared too: a track renamed inside its file gets a new menu text even when the
    // list's order stays the same.
    if (recent != recent_ || names_.value(absolute) != track.name) {
        recent_ = std::move(recent);
        names_.insert(absolute, track.name);
        recenttracks::save(recent_);
        recenttracks::saveNames(recent_, names_);
        refreshRecentMenu();
    }
    // shown() must run while trackRead is being emitted. A queued connection would reach it after
    // both members are reset, and neither the task card nor fileOnView_ would follow the opening.
    justOpened_ = true;
    opening_ = absolute;
    emit trackRead(track, trackfile::idOf(track), trackfile::versionOf(track));
    justOpened_ = false;
    opening_.clear();
    return true;
}

void OwnTracks::openClick()
{
    // The dialog starts in the folder of the first recent file, or in the window's folder when the
    // list is empty.
    const QString folder = recent_.isEmpty() ? *parts_.folder : QFileInfo(recent_[0]).path();
    const QString chosen =
        parts_.prompter->openFileName(parts_.window, QStringLiteral("Öppna bana"), folder,
                                      QStringLiteral("Kurvlekbanor (*.%1)").arg(trackfile::suffix));
    if (!chosen.isEmpty())
        open(chosen);
}

void OwnTracks::shown(const TrackData &track, bool own)
{
    // An own track is on view from its file's open on, until another track is chosen.
    if (!own)
        fileOnView_.clear();
    else if (justOpened_)
        fileOnView_ = opening_;
    task_ = track.task;
    taskItem_->setEnabled(!task_.isEmpty());
    // The card comes up only on opening; showing the same own track again hides it, and the task
    // stays available from the menu.
    if (own && justOpened_ && !task_.isEmpty())
        cover_->present(taskHeading(), task_);
    else
        cover_->hide();
}

void OwnTracks::refreshRecentMenu()
{
    recentMenu_->clear();
    for (int i = 0; i < recent_.size(); ++i) {
        const QString path = recent_[i];
        // Names are stored under absolute paths, so the path is made absolute for the lookup; an
        // unknown file gives an empty name.
        QAction *item = recentMenu_->addAction(
            recenttracks::menuText(i, path, names_.value(QFileInfo(path).absoluteFilePath())));
        item->setToolTip(path);
        item->setData(path);
        connect(item, &QAction::triggered, this, [this, path] { open(path); });
    }
    recentMenu_->setEnabled(!recent_.isEmpty());
}
