#include "app/trackeditor/canvaskeys.h"

#include "app/trackeditor/trackcanvas.h"
#include "app/trackeditor/trackdocument.h"
#include "app/trackeditor/trackeditorwindow.h"
#include "core/engine/whereabouts.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>

namespace {

/// The barrier the tool places, from 0; -1 for another tool.
int barrierOf(TrackCanvas::Tool tool)
{
    if (tool == TrackCanvas::Tool::Barrier1)
        return 0;
    if (tool == TrackCanvas::Tool::Barrier2)
        return 1;
    return -1;
}

} // namespace

CanvasKeys::CanvasKeys(TrackEditorWindow &window)
    : QObject(&window), window_(window), canvas_(&window.canvas())
{
    TrackCanvas &canvas = window_.canvas();
    canvas.installEventFilter(this);
    canvas.setToolTip(QStringLiteral("Med verktyget Start eller Bom 1/2 flyttar pilarna "
                                     "lastbilen eller bommen (Skift: 10 px). Enter sätter "
                                     "bommen mitt i vyn, Delete tar bort den."));
    connect(&window_.document(), &TrackDocument::changed, this, &CanvasKeys::describeCanvas);
    describeCanvas();
}

QString CanvasKeys::describe(const TrackData &track)
{
    const QPoint centre = TrackCanvas::truckCentre(track);
    QString text = QStringLiteral("Lastbilen startar med mitten vid x %1, y %2 och pekar %3 (%4°).")
                       .arg(centre.x())
                       .arg(centre.y())
                       .arg(whereabouts::headingWords(track.startDir))
                       .arg(track.startDir);
    for (int i = 0; i < 2; ++i) {
        if (i < track.barriers.size()) {
            const QPoint corner = track.barriers[i].corner;
            text += QStringLiteral(" Bom %1 har sitt övre vänstra hörn vid x %2, y %3.")
                        .arg(i + 1)
                        .arg(corner.x())
                        .arg(corner.y());
        } else {
            text += QStringLiteral(" Ingen bom %1.").arg(i + 1);
        }
    }
    return text;
}

void CanvasKeys::describeCanvas()
{
    const QString text = describe(window_.document().track());
    if (window_.canvas().accessibleDescription() != text)
        window_.canvas().setAccessibleDescription(text);
}

bool CanvasKeys::eventFilter(QObject *watched, QEvent *event)
{
    // The window is not asked: while it is taken down, the picture still hears of focus and of
    // being hidden, never of a key.
    if (event->type() != QEvent::KeyPress || watched != canvas_)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier)
        return false;
    const int step = key->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (key->key()) {
    case Qt::Key_Left:
        return move(QPoint(-step, 0), key->isAutoRepeat());
    case Qt::Key_Right:
        return move(QPoint(step, 0), key->isAutoRepeat());
    case Qt::Key_Up:
        return move(QPoint(0, -step), key->isAutoRepeat());
    case Qt::Key_Down:
        return move(QPoint(0, step), key->isAutoRepeat());
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !key->isAutoRepeat() && putBarrier();
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return !key->isAutoRepeat() && removeBarrier();
    default:
        return false;
    }
}

bool CanvasKeys::move(QPoint by, bool repeated)
{
    TrackDocument &doc = window_.document();
    const TrackCanvas::Tool tool = window_.canvas().tool();
    const QRect inside = doc.track().picture.rect();
    // A held key's repeats go into one step.
    if (!repeated)
        doc.breakMerge();
    const TrackData &t = doc.track();
    if (tool == TrackCanvas::Tool::Start) {
        const QPoint start = TrackCanvas::startFor(TrackCanvas::truckCentre(t) + by, t.startDir);
        doc.edit(QStringLiteral("Flytta lastbilen"), &TrackData::start,
                 QPoint(std::clamp(start.x(), 0, inside.right()),
                        std::clamp(start.y(), 0, inside.bottom())),
                 MergeId::TruckMove);
        return true;
    }
    const int index = barrierOf(tool);
    if (index < 0)
        return false;
    if (index >= doc.track().barriers.size()) {
        emit refused(QStringLiteral("Bom %1 är inte utsatt: tryck Enter för att sätta ut den.")
                         .arg(index + 1));
        return true;
    }
    QList<TrackBarrier> barriers = t.barriers;
    const QPoint corner = barriers[index].corner + by;
    barriers[index].corner = QPoint(std::clamp(corner.x(), 0, inside.right()),
                                    std::clamp(corner.y(), 0, inside.bottom()));
    doc.edit(QStringLiteral("Flytta bom %1").arg(index + 1), &TrackData::barriers, barriers,
             MergeId::BarrierMove);
    return true;
}

bool CanvasKeys::putBarrier()
{
    TrackCanvas &canvas = window_.canvas();
    if (barrierOf(canvas.tool()) < 0)
        return false;
    // The middle of what the view shows, as a click there would put it.
    const QRect shown = canvas.visibleRegion().boundingRect();
    const QPoint middle = shown.isEmpty()
                              ? window_.document().track().picture.rect().center()
                              : canvas.toPicture(shown.center());
    canvas.press(middle);
    canvas.release(middle);
    return true;
}

bool CanvasKeys::removeBarrier()
{
    const int index = barrierOf(window_.canvas().tool());
    if (index < 0)
        return false;
    if (index < window_.document().track().barriers.size())
        window_.removeBarrierClick(index + 1);
    return true;
}
