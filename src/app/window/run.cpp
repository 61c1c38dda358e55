// Running the instruction list in the window: the run button, the placement of the truck and
// the reset after a demonstration. The runner itself is shared with the headless drive.

#include "app/aids/runaids.h"
#include "app/session/runsession.h"
#include "app/widgets/announcer.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "app/window/unit1.h"
#include "core/engine/probes.h"
#include "core/engine/runstory.h"
#include "core/engine/truckpose.h"
#include "core/track/barrierlook.h"
#include "core/track/placement.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

void TForm1::BitBtn2Click()
{
    if (session_->held()) {
        session_->goOn(); // "Fortsätt": the rest of the run without holding
        return;
    }
    if (running()) {
        if (!startClick_.tooSoon())
            stopRun();
        return;
    }
    session_->run();
}

void TForm1::announceOutcome()
{
    const RunRecord &record = session_->recorder().current();
    // A message box says its text itself. The congratulations panel's button takes the focus,
    // and then the panel's texts are said, so that the button's own name does not cut them off.
    if (record.outcome == RunOutcome::Goal && Panel5->isVisible()) {
        QStringList parts{Panel5->accessibleName() + QLatin1Char('!'), Starpic->accessibleName(),
                          Label5->text(), Label6->text()};
        if (Label7->isVisible())
            parts << Label7->text();
        QString text;
        for (const QString &part : parts) {
            const bool ended = part.endsWith(QLatin1Char('!')) || part.endsWith(QLatin1Char('.'));
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + part +
                    (ended ? QString() : QStringLiteral("."));
        }
        Button6->setFocus(Qt::OtherFocusReason);
        announcer->say(text);
        return;
    }
    // The same sentence as the strip under the track shows.
    announcer->say(runstory::endText(record));
}

void TForm1::stopRun()
{
    if (!running())
        return;
    // Ends the run like a refused load, without waiting out a long pause or a hold.
    session_->stop();
    // A demonstration gives the pupil's lines back at once: whatever stops the run may store
    // or save the list before the run has unwound. Its end finds them already in place.
    if (state_.DRIVETHRU)
        giveLinesBack();
}

bool TForm1::running() const
{
    return session_ && session_->running();
}

void TForm1::carpos(int XP, int YP)
{
    session_->runner().carpos(XP, YP);
}

bool TForm1::setbil()
{
    return session_->runner().setbil();
}

QSize TForm1::trackArea() const
{
    return QSize(clientArea->width() - Panel2->width(), clientArea->height() - Panel1->height());
}

void TForm1::placeView(int XP, int YP)
{
    if (running())
        aids_->frame();
    placeTrack(placement::follow(trackArea(), bana->geometry().size(), QPoint(XP, YP)), XP, YP);
}

void TForm1::placeTrack(QPoint track, int XP, int YP)
{
    bana->move(track.x(), track.y());
    // A turned barrier's picture stands about the same middle as it would unturned.
    const auto barrierAt = [&](int which, QPoint corner, const TrackPicture &picture) {
        return track + barrierlook::drawnCorner(corner, picture.geometry().size(),
                                                shownTrack_.barriers.value(which - 1).turned);
    };
    const QPoint at1 = barrierAt(1, QPoint(state_.BOM1LEFT, state_.BOM1TOP), *Bom1);
    const QPoint at2 = barrierAt(2, QPoint(state_.BOM2LEFT, state_.BOM2TOP), *bom2);
    Bom1->move(at1.x(), at1.y());
    bom2->move(at2.x(), at2.y());
    const QPoint truck = track + truckpose::origin(QPoint(XP, YP), Bil->geometry().size());
    Bil->move(truck.x(), truck.y());
}

void TForm1::ShowtimerTimer()
{
    clock_.stop(Showtimer);
    state_.CSHOWN = false;
    state_.ABORT = false;
    state_.FINISH = false;
    state_.LOGLOADED = false;
    Panel5->hide();
    session_->runner().putAtStart();
    MenuItem19->setEnabled(!trackHidden());
    holdBackDuringGallery();
}
