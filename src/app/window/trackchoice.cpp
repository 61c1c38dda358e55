// Choosing a track: its picture and mask, the truck at its start, its barriers, its stored list.

#include "app/dialogs/prompter.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "app/window/unit1.h"
#include "app/window/windowstage.h"
#include "core/engine/probes.h"
#include "core/engine/trackopening.h"
#include "core/track/barrier.h"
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
        if (Sender == trackItem(n) || (state.LOADSTART && currentTrack() == n))
            chosen = n;
    if (!chosen) {
        state.LOADSTART = false; // a title that names no track leaves the open track as it is
        return false;
    }
    const TrackInfo &t = catalogue::track(*chosen);

    // Every picture the choice needs is read first, so a missing one changes nothing.
    // The truck is loaded by the opening itself; here its picture is only checked.
    const auto picture = picturereader::read(state.BDIR + t.picture);
    const auto mask = picturereader::read(state.BDIR + t.mask);
    const auto truck =
        picturereader::readSize(state.BDIR + probes::truckFileName(t.startDir, false));
    for (const QString *unreadable : {std::get_if<QString>(&picture), std::get_if<QString>(&mask),
                                      std::get_if<QString>(&truck)}) {
        if (unreadable) {
            state.LOADSTART = false;
            prompter.message(this, unreadableTrackPicture(*unreadable), Prompter::Icon::Warning);
            return false;
        }
    }
    if (const auto misfit = picturereader::maskProblem(
            state.BDIR + t.mask, std::get<QImage>(mask).size(), std::get<QImage>(picture).size())) {
        state.LOADSTART = false;
        prompter.message(this, *misfit, Prompter::Icon::Warning);
        return false;
    }

    // The track being left keeps its edits and counters. A choice by title (an open, the next
    // track) has filled or stored the store itself.
    if (!state.LOADSTART)
        skrivlista();

    Bom1->hide();
    bom2->hide();
    Panel3->hide();
    Panel5->hide();
    const auto error = trackopening::open(state, *stage, *runner, t, [&] {
        if (state.GATE1) {
            Bom1->show();
            setgate1();
        }
        if (state.GATE2) {
            bom2->show();
            setgate2();
        }
        showTrack(chosen);
        bana->setPicture(std::get<QImage>(picture));
        fbana = std::get<QImage>(mask);
        Bil->show();
    });
    if (error) // the truck picture went missing since it was read above
        prompter.message(this, *error, Prompter::Icon::Warning);

    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    bana->show();
    laeslista();
    state.LOADSTART = false;
    aidsTrackChosen();
    Checkbutts();
    setTrackCursor();
    return true;
}

QString TForm1::unreadableTrackPicture(const QString &error) const
{
    // A folder without any track picture is a missing data folder: say where it was looked for.
    if (datafolder::hasTrackPictures(state.BDIR))
        return error;
    return datafolder::notFound(dataLookedIn.contains(state.BDIR) ? dataLookedIn
                                                                  : QStringList{state.BDIR});
}

void TForm1::getbannr()
{
    if (const auto n = currentTrack())
        state.BANNR = *n;
}

void TForm1::setbannr()
{
    if (state.BANNR >= 1 && state.BANNR <= catalogue::trackCount)
        showTrack(state.BANNR);
}

void TForm1::setTrackCursor()
{
    bana->setCursor(placement::canDrag(trackArea(), bana->geometry().size()) ? Qt::OpenHandCursor
                                                                             : Qt::ArrowCursor);
    trackView->refreshCursor();
}

namespace {

/// The frame for a phase, read once per data folder and kept: the frames never change while the
/// program runs.
QImage gateFrame(const QString &folder, int phase, QHash<QString, QImage> &cache)
{
    const QString path = folder + barrier::frameName(phase);
    auto it = cache.constFind(path);
    if (it == cache.constEnd()) {
        auto frame = picturereader::read(path);
        if (!std::holds_alternative<QImage>(frame))
            return {};
        it = cache.insert(path, std::get<QImage>(frame));
    }
    return *it;
}

} // namespace

bool TForm1::setgate(int which)
{
    // A replay shows the barriers as they were then; they go on ticking underneath.
    if (replaying_)
        return true;
    const int phase = which == 1 ? state.BP : state.BP2;
    const QImage frame = gateFrame(state.BDIR, phase, gateFrames);
    if (frame.isNull()) {
        // Stop the barrier so the message does not come back at every tick.
        clock.stop(which == 1 ? Bom1timer : Bom2timer);
        if (running())
            runner->stop();
        prompter.message(this, picturereader::unreadable(state.BDIR + barrier::frameName(phase)),
                         Prompter::Icon::Warning);
        return false;
    }
    (which == 1 ? Bom1 : bom2)->setPicture(frame);
    return true;
}

void TForm1::showGateAt(int which, int phase)
{
    const QImage frame = gateFrame(state.BDIR, phase, gateFrames);
    if (!frame.isNull())
        (which == 1 ? Bom1 : bom2)->setPicture(frame);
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
    barrier::tick(state.BP, state.GATE1UP);
    setgate1();
}

void TForm1::Bom2timerTimer()
{
    barrier::tick(state.BP2, state.GATE2UP);
    setgate2();
}
