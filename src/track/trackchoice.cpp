// Choosing a track: its picture and mask, the truck at its start, its barriers, its stored list.

#include "app/bevelpanel.h"
#include "app/prompter.h"
#include "app/unit1.h"
#include "engine/headlessstage.h"
#include "engine/probes.h"
#include "track/barrier.h"
#include "track/catalogue.h"
#include "track/placement.h"
#include "track/trackpicture.h"
#include "track/trackview.h"

#include <QAction>
#include <QComboBox>

bool TForm1::MenuItem4Click(QObject *Sender)
{
    // Which track: the clicked menu item, or the title when a command chooses by title.
    std::optional<int> chosen;
    for (int n = 1; n <= catalogue::trackCount && !chosen; ++n)
        if (Sender == trackItem(n) || (LOADSTART && windowTitle() == catalogue::title(n)))
            chosen = n;
    if (!chosen) {
        LOADSTART = false; // a title that names no track leaves the open track as it is
        return false;
    }
    const TrackInfo &t = catalogue::track(*chosen);

    // Every picture the choice needs is read first, so a missing one changes nothing.
    const QString picturePath = BDIR + t.picture;
    const QString maskPath = BDIR + t.mask;
    const QString truckPath = BDIR + probes::truckFileName(t.startDir, false);
    const QImage picture(picturePath);
    const QImage mask(maskPath);
    const QImage truck(truckPath);
    for (const auto &[image, path] : {std::pair{&picture, &picturePath}, {&mask, &maskPath},
                                      {&truck, &truckPath}}) {
        if (image->isNull()) {
            LOADSTART = false;
            prompter.message(this, unreadablePicture(*path), Prompter::Icon::Warning);
            return false;
        }
    }

    clock.stop(Bom1timer);
    Bom1->hide();
    clock.stop(Bom2timer);
    bom2->hide();
    BP = 5;
    GETLOG = false;
    GATE1 = false;
    GATE2 = false;
    GATE1UP = true;
    LOGLOADED = false;
    DRIVETHRU = false;
    Panel3->hide();
    Panel5->hide();

    BNR = t.picture;
    FNR = t.mask;
    STARTDIR = t.startDir;
    GOLD = t.gold;
    GETLOG = t.getLog;
    if (t.barrier1) {
        BOM1LEFT = t.barrier1->x();
        BOM1TOP = t.barrier1->y();
        Bom1->show();
        GATE1 = true;
        setgate1();
    }
    if (t.barrier2) {
        BOM2LEFT = t.barrier2->x();
        BOM2TOP = t.barrier2->y();
        bom2->show();
        GATE2 = true;
        setgate2();
    }
    setWindowTitle(catalogue::title(*chosen));

    bana->setPicture(picture);
    fbana = mask;

    Bil->show();
    CARDIR = STARTDIR;
    Bil->setPicture(truck);
    XSTART = t.bx - Bil->width() / 2;
    YSTART = t.by - Bil->height() / 2;
    PX = XSTART;
    PY = YSTART;
    carpos(PX, PY);
    setbil();

    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    FTRI = -1;
    FCR = -1;
    TRIES = 0;
    CRASCHES = 0;
    STARS = 0;
    Bil->show();
    bana->show();
    if (Bom1->isVisible())
        clock.start(Bom1timer);
    if (bom2->isVisible())
        clock.start(Bom2timer);
    laeslista();
    LOADSTART = false;
    Checkbutts();
    setTrackCursor();
    return true;
}

void TForm1::getbannr()
{
    if (const auto n = catalogue::trackFromTitle(windowTitle()))
        BANNR = *n;
}

void TForm1::setbannr()
{
    if (BANNR >= 1 && BANNR <= catalogue::trackCount)
        setWindowTitle(catalogue::title(BANNR));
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
        const QImage frame(path);
        if (frame.isNull())
            return frame;
        it = cache.insert(path, frame);
    }
    return *it;
}

} // namespace

bool TForm1::setgate(int which)
{
    const int phase = which == 1 ? BP : BP2;
    const QImage frame = gateFrame(BDIR, phase, gateFrames);
    if (frame.isNull()) {
        // Stop the barrier so the message does not come back at every tick.
        clock.stop(which == 1 ? Bom1timer : Bom2timer);
        if (running())
            runner->stop();
        prompter.message(this, unreadablePicture(BDIR + barrier::frameName(phase)),
                         Prompter::Icon::Warning);
        return false;
    }
    (which == 1 ? Bom1 : bom2)->setPicture(frame);
    return true;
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
    barrier::tick(BP, GATE1UP);
    setgate1();
}

void TForm1::Bom2timerTimer()
{
    barrier::tick(BP2, GATE2UP);
    setgate2();
}
