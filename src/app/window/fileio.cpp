// Saving and opening program files: the menu commands hand them to the file flow, which asks
// the window for the list on view, a stop, and the track a file names.

#include "app/course/courseplayer.h"
#include "app/courseeditor/courseeditors.h"
#include "app/dialogs/helpwindow.h"
#include "app/dialogs/unit2.h"
#include "app/document/fileflow.h"
#include "app/document/pupildocument.h"
#include "app/trackeditor/trackeditors.h"
#include "app/tracks/hintladder.h"
#include "app/tracks/owntracks.h"
#include "app/widgets/announcer.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/trackview.h"
#include "app/window/unit1.h"
#include "core/state/workspace.h"

#include <QTimer>

void TForm1::buildFileFlow()
{
    ownTracks_ = std::make_unique<OwnTracks>(
        OwnTracks::Parts{this, &prompter_, trackView, MenuItem1, classOverviewItem, MenuItem4,
                         MenuItem3, &state_.SKRIVDIR});
    connect(ownTracks_.get(), &OwnTracks::trackRead, this,
            [this](const TrackData &track, const QString &id, const QString &version) {
                // Never under a run: the refresh holds the commands that open one back.
                if (running())
                    return;
                chooseOwnTrack(track, id, version);
            });

    // "Ny bana…" and "Redigera bana…" after "Öppna bana…"; the editor's track comes back here
    // only as a saved file, to be opened as a pupil would.
    auto *editors =
        new TrackEditors({this, &prompter_, MenuItem1, classOverviewItem, &state_.BDIR,
                          &state_.SKRIVDIR, [this] { return ownTracks_->fileOnView(); }},
                         this);
    connect(editors, &TrackEditors::said, announcer, &Announcer::say);
    connect(editors, &TrackEditors::tryAsPupil, this, [this](const QString &path) {
        if (running())
            return;
        // The pupil's window comes to the front with the track.
        if (ownTracks_->open(path)) {
            raise();
            activateWindow();
        }
    });

    // The editor's help is the program's help page, at the editor's part.
    connect(editors, &TrackEditors::helpWanted, this, [this](const QString &anchor) {
        MenuItem22Click();
        helpWindow_->browser->follow(QUrl(QLatin1Char('#') + anchor));
    });

    // "Ny kurs…" and "Redigera kurs…" after the track editor's items.
    new CourseEditors({this, &prompter_, MenuItem1, classOverviewItem, &state_.SKRIVDIR}, this);

    fileFlow_ = std::make_unique<FileFlow>(FileFlow::Parts{
        this, Panel2, &prompter_, &state_, document_.get(), &OpenDialog1, &SaveDialog1});
    connect(fileFlow_.get(), &FileFlow::storeWanted, this, [this] {
        getbannr();
        skrivlista();
    });
    connect(fileFlow_.get(), &FileFlow::stopWanted, this, &TForm1::stopRun);
    connect(fileFlow_.get(), &FileFlow::fileRead, this, [this](std::optional<int> named) {
        hints().forgetFailures(); // another pupil's work
        if (named)
            showTrack(named);
        MenuItem4Click(this);
        // The opened work is the saved one, with histories of its own from here on.
        document_->opened(lines::all(ListBox1));
        Checkbutts();
    });
}

bool TForm1::MenuItem20Click()
{
    // Held back during a run by the refresh, which disables the menu item. The closing
    // question may still save in the middle of a run: the run has been stopped, and only the
    // list and the counters are read.
    return fileFlow_->save();
}

void TForm1::MenuItem21Click()
{
    // The open chooses a track: never under a run (the refresh disables the item as well).
    if (!running())
        fileFlow_->open();
}

void TForm1::openProgramFile(const QString &path)
{
    fileFlow_->openFile(path);
}

void TForm1::openAtStart(const QString &path)
{
    if (path.endsWith(QStringLiteral(".kvkurs"), Qt::CaseInsensitive)) {
        QTimer::singleShot(0, this, [this, path] { course_->open(path); });
        return;
    }
    if (path.endsWith(QLatin1Char('.') + trackfile::suffix, Qt::CaseInsensitive)) {
        QTimer::singleShot(0, this, [this, path] { ownTracks_->open(path); });
        return;
    }
    QTimer::singleShot(0, this, [this, path] {
        if (!Form2)
            return;
        Form2->VALIDATE = true;
        openProgramFile(path);
    });
}

bool TForm1::FormClose()
{
    // A track or a course being edited is asked about first: the program ends with the window.
    if (auto *editors = findChild<TrackEditors *>(); editors && !editors->closeAll())
        return false;
    if (auto *courses = findChild<CourseEditors *>(); courses && !courses->closeAll())
        return false;
    return fileFlow_->mayClose();
}
