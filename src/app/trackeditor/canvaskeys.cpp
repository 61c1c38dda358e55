/*
 * Lets the picture in the track editor be worked by keys and described in words. An event filter
 * on the canvas turns key presses into moves, placings and removals, which go through the canvas,
 * the document and the window. Each change the document reports leads back to describeCanvas(),
 * which keeps the accessible description in step with the track.
 */
#include "app/trackeditor/canvaskeys.h"

#include "app/trackeditor/trackcanvas.h"
#include "app/trackeditor/trackdocument.h"
#include "app/trackeditor/trackeditorwindow.h"
#include "core/engine/truckpose.h"
#include "core/engine/whereabouts.h"

#include <QEvent>
#include <QKeyEvent>

CanvasKeys::CanvasKeys(TrackEditorWindow &window)
    : QObject(&window), window_(window), canvas_(&window.canvas())
{
    TrackCanvas &canvas = window_.canvas();
    canvas.installEventFilter(this);
    canvas.setToolTip(QStringLiteral("Med verktyget Start eller Bom 1/2 flyttar pilarna "
                                     "lastbilen eller bommen (Skift: 10 px). Enter sätter "
                                     "bommen mitt i vyn, Delete tar bort den."));
    connect(&window_.document(), &TrackDocument::changed, this, &CanvasKeys::describeCanvas);
    // Called once by hand, since the track that is already open has no change to report.
    describeCanvas();
}

QString CanvasKeys::describe(const TrackData &track)
{
    const QPoint centre = truckpose::centre(track);
    QString text = QStringLiteral("Lastbilen startar med mitten vid x %1, y %2 och pekar %3 (%4°).")
                       .arg(centre.x())
                       .arg(centre.y())
                       .arg(whereabouts::headingWords(track.startDir))
                       .arg(track.startDir);
    // Both barriers are always mentioned, so a missing one is said to be missing. The index counts
    // from 0 and the spoken number from 1.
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
    // An edit that touches neither the start nor the barriers gives the same text, and the
    // description is then left alone.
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
    // The keypad flag is dropped so that keys on the keypad work like the others, and Shift
    // because it only chooses the step. Whatever is left, such as Ctrl or Alt, makes it another
    // command, which is passed on.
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
        // Returning true keeps the key from the canvas. A held Enter acts once: its repeats skip
        // putBarrier() and are passed on.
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
    // A held key's repeats go into one step.
    if (!repeated)
        window_.document().breakMerge();
    return window_.canvas().moveBy(by);
}

bool CanvasKeys::putBarrier()
{
    TrackCanvas &canvas = window_.canvas();
    if (canvas.tool().barrier() < 0)
        return false;
    // The middle of what the view shows, as a click there would put it.
    const QRect shown = canvas.visibleRegion().boundingRect();
    // With nothing of the canvas visible there is no middle of the view, so the middle of the
    // whole picture is used.
    const QPoint middle = shown.isEmpty() ? window_.document().track().picture.rect().center()
                                          : canvas.toPicture(shown.center());
    // Press and release at one point take the same path as a mouse click without a drag.
    canvas.press(middle);
    canvas.release(middle);
    return true;
}

bool CanvasKeys::removeBarrier()
{
    const int index = window_.canvas().tool().barrier();
    if (index < 0)
        return false;
    // The tool counts from 0 and the window from 1, so index 1 removes barrier 2. If that barrier
    // is not there nothing is removed, but the key still counts as used.
    if (index < window_.document().track().barriers.size())
        window_.removeBarrierClick(index + 1);
    return true;
}
