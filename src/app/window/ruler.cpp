// The ruler: a drag on the track with the right mouse button, from anywhere on it, draws a line
// from the truck to the pointer and shows the instruction lines that would drive there; on
// release they can be added to the list.

#include "core/engine/ruler.h"
#include "app/aids/rulerpainter.h"
#include "app/dialogs/prompter.h"
#include "app/document/pupildocument.h"
#include "app/editing/listeditor.h"
#include "app/session/runsession.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "app/window/unit1.h"
#include "core/engine/labelplacement.h"
#include "core/program/listedit.h"
#include "core/track/catalogue.h"
#include "drive/lineend.h"

#include <QGuiApplication>
#include <QScreen>

void TForm1::rulerPress(QPoint picturePos)
{
    if (running() || !currentTrack() || trackHidden())
        return;
    session_->endReplay();
    // Worked out once for the whole drag: a line not run yet takes a drive of the list.
    session_->measureFrom(rulerPose());
    rulerPoint_ = picturePos;
    rulerMove(picturePos);
}

void TForm1::rulerMove(QPoint picturePos)
{
    if (!rulerPoint_)
        return;
    rulerPoint_ = picturePos;
    rulerBackward_ = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    trackView->update();
}

void TForm1::rulerRelease(QPoint picturePos)
{
    if (!rulerPoint_)
        return;
    rulerMove(picturePos);
    if (!rulerLines().isEmpty() && !running()) {
        const QStringList items{addRulerCaption()};
        // Beside the pointer, where it leaves the label and the pointer in sight.
        const QPoint pointer = trackView->mapToGlobal(bana->geometry().topLeft() + picturePos);
        const QRect label = rulerLabel();
        const QList<QRectF> avoid{
            QRectF(QRect(trackView->mapToGlobal(label.topLeft()), label.size())),
            QRectF(pointer - QPoint(6, 6), QSize(13, 13))};
        const QSize size = Prompter::popupMenuSize(this, items);
        const QScreen *screen = trackView->screen();
        const QRect menuRect =
            labelplacement::oneBox(QRectF(QPointF(pointer - QPoint(size.width(), -8)), size), avoid,
                                   screen ? QRectF(screen->availableGeometry()) : QRectF())
                .toRect();
        if (prompter_.popupMenu(this, menuRect, items) == 0)
            addRulerLines();
    }
    rulerPoint_.reset();
    session_->measureFrom(std::nullopt);
    trackView->update();
}

Pose TForm1::rulerPose() const
{
    // A line the last run did not drive: where a run would leave it, driven without the window.
    HeadlessStage::Options options;
    options.dataDir = state_.BDIR;
    options.speed = speedFactor();
    return ruler::origin(
        session_->truckPose(), currentTrack() ? selectedLine() : -1,
        [this](int line) { return session_->recordedEndOf(line); },
        [&](int line) {
            return lineend::poseAfter(shownTrack_, lines::all(ListBox1), line, options);
        });
}

QRect TForm1::rulerLabel() const
{
    if (!rulerPoint_)
        return {};
    const QPoint origin = bana->geometry().topLeft();
    const QRect area = (trackView->rect() & bana->geometry()).translated(-origin);
    return rulerpainter::labelRect(*rulerPoint_, rulerLines(), area).translated(origin);
}

QStringList TForm1::rulerLines() const
{
    const auto &origin = session_->rulerOrigin();
    if (!rulerPoint_ || !origin)
        return {};
    return ruler::measure(*origin, *rulerPoint_, rulerBackward_).lines;
}

QString TForm1::addRulerCaption()
{
    return listedit::measuredName();
}

void TForm1::addRulerLines()
{
    if (running())
        return;
    listEditor_->addMeasured(rulerLines());
}
