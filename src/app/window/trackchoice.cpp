// Choosing a track: its picture and mask, the truck at its start, its barriers, its stored list.

#include "app/aids/runaids.h"
#include "app/dialogs/prompter.h"
#include "app/session/runsession.h"
#include "app/session/windowstage.h"
#include "app/tracks/owntracks.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "app/window/unit1.h"
#include "core/engine/probes.h"
#include "core/engine/trackopening.h"
#include "core/state/workspace.h"
#include "core/track/barrier.h"
#include "core/track/barrierlook.h"
#include "core/track/builtintrack.h"
#include "core/track/catalogue.h"
#include "core/track/datafolder.h"
#include "core/track/picturereader.h"
#include "core/track/placement.h"

#include <QAction>
#include <QComboBox>

bool TForm1::MenuItem4Click(QObject *Sender)
{
    // Which track: the clicked menu item, or the title when a command chooses by title.
    std::optional<int> chosen;
    for (int n = 1; n <= catalogue::trackCount && !chosen; ++n)
        if (Sender == trackItem(n) || (state_.LOADSTART && currentTrack() == n))
            chosen = n;
    // A title that names the track file's track on view (an open of a program file): the same
    // track again, with the work the store now holds for it.
    if (!chosen && state_.LOADSTART && ownShown_ && currentTrack() == ownShown_->slot) {
        const TrackData track = shownTrack_;
        return chooseOwnTrack(track, ownShown_->id, ownShown_->version);
    }
    if (!chosen) {
        state_.LOADSTART = false; // a title that names no track leaves the open track as it is
        return false;
    }
    // Every picture the choice needs is read first, so a missing one changes nothing.
    auto read = builtintrack::read(*chosen, state_.BDIR);
    if (const QString *unreadable = std::get_if<QString>(&read)) {
        state_.LOADSTART = false;
        prompter_.message(this, unreadableTrackPicture(*unreadable), Prompter::Icon::Warning);
        return false;
    }
    TrackData &track = std::get<TrackData>(read);
    track.sample = sample(*chosen);
    return chooseTrack(*chosen, track);
}

bool TForm1::chooseOwnTrack(const TrackData &track, const QString &id, const QString &version)
{
    const workspace::OwnSlot own = workspace::slotMadeFor(state_.work, id, version, track.name);
    const bool chosen = chooseTrack(own.slot.number(), track);
    if (chosen && own.trackChanged)
        aids_->tell(workspace::trackChangedText());
    return chosen;
}

bool TForm1::chooseTrack(int slot, const TrackData &track)
{
    // The truck is loaded by the opening itself; here its picture is only checked.
    const auto truck =
        picturereader::readSize(state_.BDIR + probes::truckFileName(track.startDir, false));
    if (const QString *unreadable = std::get_if<QString>(&truck)) {
        state_.LOADSTART = false;
        prompter_.message(this, unreadableTrackPicture(*unreadable), Prompter::Icon::Warning);
        return false;
    }

    // The track being left keeps its edits and counters. A choice by title (an open, the next
    // track) has filled or stored the store itself.
    if (!state_.LOADSTART)
        skrivlista();

    shownTrack_ = track;
    ownShown_.reset();
    if (const OwnTrackWork *own = workspace::own(state_.work, TrackSlot::fromNumber(slot)))
        ownShown_.reset(new OwnTrackShown{own->id, own->version,
                                          catalogue::plainTitle() + QStringLiteral(" - ") +
                                              track.name,
                                          slot});
    Bom1->hide();
    bom2->hide();
    Panel3->hide();
    Panel5->hide();
    const auto error =
        trackopening::open(state_, session_->stage(), session_->runner(), track, [&] {
            if (state_.GATE1) {
                Bom1->show();
                setgate1();
            }
            if (state_.GATE2) {
                bom2->show();
                setgate2();
            }
            showTrack(slot);
            bana->setPicture(track.picture);
            fbana = track.mask;
            Bil->show();
        });
    if (error) // the truck picture went missing since it was read above
        prompter_.message(this, *error, Prompter::Icon::Warning);

    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    bana->show();
    laeslista();
    state_.LOADSTART = false;
    session_->trackChosen();
    aids_->trackChosen();
    ownTracks_->shown(track, ownShown_ != nullptr);
    hintsShown(slot, track);
    Checkbutts();
    setTrackCursor();
    return true;
}

QString TForm1::unreadableTrackPicture(const QString &error) const
{
    // A folder without any track picture is a missing data folder: say where it was looked for.
    if (datafolder::hasTrackPictures(state_.BDIR))
        return error;
    return datafolder::notFound(dataLookedIn.contains(state_.BDIR) ? dataLookedIn
                                                                   : QStringList{state_.BDIR});
}

void TForm1::getbannr()
{
    if (const auto n = currentTrack())
        state_.BANNR = *n;
}

void TForm1::setbannr()
{
    if (workspace::isSlot(state_.work, TrackSlot::fromNumber(state_.BANNR)))
        showTrack(state_.BANNR);
}

void TForm1::setTrackCursor()
{
    bana->setCursor(placement::canDrag(trackArea(), bana->geometry().size()) ? Qt::OpenHandCursor
                                                                             : Qt::ArrowCursor);
    trackView->refreshCursor();
}

bool TForm1::setgate(int which)
{
    // A replay shows the barriers as they were then; they go on ticking underneath.
    if (session_->replaying())
        return true;
    const int phase = which == 1 ? state_.BP : state_.BP2;
    const QImage frame = gateFrames.imageOrNull(state_.BDIR + barrier::frameName(phase));
    if (frame.isNull()) {
        // Stop the barrier so the message does not come back at every tick.
        clock_.stop(which == 1 ? Bom1timer : Bom2timer);
        if (running())
            session_->runner().stop();
        prompter_.message(this, picturereader::unreadable(state_.BDIR + barrier::frameName(phase)),
                          Prompter::Icon::Warning);
        return false;
    }
    (which == 1 ? Bom1 : bom2)
        ->setPicture(barrierlook::drawnFrame(frame, shownTrack_.barriers.value(which - 1).turned));
    return true;
}

void TForm1::showGateAt(int which, int phase)
{
    const QImage frame = gateFrames.imageOrNull(state_.BDIR + barrier::frameName(phase));
    if (!frame.isNull())
        (which == 1 ? Bom1 : bom2)
            ->setPicture(
                barrierlook::drawnFrame(frame, shownTrack_.barriers.value(which - 1).turned));
}

void TForm1::setgate1()
{
    setgate(1);
}

void TForm1::setgate2()
{
    setgate(2);
}

void TForm1::bom1timerTimer()
{
    barrier::tick(state_.BP, state_.GATE1UP);
    setgate1();
}

void TForm1::Bom2timerTimer()
{
    barrier::tick(state_.BP2, state_.GATE2UP);
    setgate2();
}
