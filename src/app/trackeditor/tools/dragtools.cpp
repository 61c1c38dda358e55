/*
 * Moves the truck's start or a barrier's corner, by drag or by arrow key. A press breaks the
 * document's merge, notes in grab_ how far the pointer lies from the held point, and then calls
 * move with the press point itself, so a press alone already places the thing. The moves that
 * follow use the same grab_, and their edits carry a MergeId so that they join into one step.
 */
#include "app/trackeditor/tools/dragtools.h"

#include "app/trackeditor/tools/toolcontext.h"
#include "app/trackeditor/trackdocument.h"
#include "core/engine/truckpose.h"
#include "core/state/unitstate.h"

#include <algorithm>

namespace {

/// `p` moved onto the picture `inside`.
QPoint clamped(QPoint p, const QRect &inside)
{
    // right() and bottom() are the last pixels inside: on a picture 640 wide, x ends at 639.
    return QPoint(std::clamp(p.x(), 0, inside.right()), std::clamp(p.y(), 0, inside.bottom()));
}

} // namespace

bool StartTool::press(ToolContext &context, QPoint p)
{
    context.document().breakMerge(); // a drag of its own
    const TrackData &t = context.document().track();
    // Pressed 10 right of the centre, the truck keeps its centre 10 left of the pointer; a press
    // off it leaves grab_ zero, and the centre jumps to the pointer.
    grab_ = truckpose::pictureRect(t).contains(p) ? p - truckpose::centre(t) : QPoint();
    move(context, p, p);
    return true;
}

void StartTool::move(ToolContext &context, QPoint, QPoint to)
{
    place(context, clamped(to - grab_, context.document().track().picture.rect()));
}

bool StartTool::moveBy(ToolContext &context, QPoint by)
{
    // The merge is not broken here, so repeated key presses join the step before them.
    place(context, truckpose::centre(context.document().track()) + by);
    return true;
}

void StartTool::place(ToolContext &context, QPoint centre)
{
    TrackDocument &doc = context.document();
    const TrackData &t = doc.track();
    doc.edit(stepName(), &TrackData::start,
             clamped(truckpose::startFor(centre, t.startDir), t.picture.rect()),
             MergeId::TruckMove);
}

QString BarrierTool::stepName() const
{
    return QStringLiteral("Flytta bom %1").arg(index_ + 1);
}

bool BarrierTool::press(ToolContext &context, QPoint p)
{
    // A barrier is known by its place in the list, so place 1 cannot be filled before place 0.
    if (index_ == 1 && context.document().track().barriers.isEmpty()) {
        context.refuse(QStringLiteral("Sätt ut bom 1 först."));
        return false;
    }
    context.document().breakMerge(); // a drag of its own
    const QRect r = context.barrierRect(index_);
    // Held where it was grabbed; a barrier put out anew is held by its middle.
    const QSize size = context.barrierSize();
    grab_ = r.contains(p) ? p - r.topLeft() : QPoint(size.width() / 2, size.height() / 2);
    move(context, p, p);
    return true;
}

void BarrierTool::move(ToolContext &context, QPoint, QPoint to)
{
    TrackDocument &doc = context.document();
    // The pointer holds the picture as drawn; a turned one's corner lies off its drawing.
    const QRect drawn = context.barrierRect(index_);
    const QPoint offset =
        drawn.isValid() ? drawn.topLeft() - doc.track().barriers[index_].corner : QPoint();
    // With the drawing at (90, 40) and the corner at (100, 60) the offset is (-10, -20), so a
    // drawing led to (95, 40) gives the corner (105, 60).
    const QPoint corner = clamped(to - grab_ - offset, doc.track().picture.rect());
    QList<TrackBarrier> barriers = doc.track().barriers;
    if (index_ >= barriers.size())
        barriers.append(TrackBarrier{corner, builtInBarrierStarts[size_t(index_)]});
    else
        barriers[index_].corner = corner;
    doc.edit(stepName(), &TrackData::barriers, barriers, MergeId::BarrierMove);
}

bool BarrierTool::moveBy(ToolContext &context, QPoint by)
{
    TrackDocument &doc = context.document();
    // True although nothing moved: the key was this tool's and has been answered with the refusal.
    if (index_ >= doc.track().barriers.size()) {
        context.refuse(QStringLiteral("Bom %1 är inte utsatt: tryck Enter för att sätta ut den.")
                           .arg(index_ + 1));
        return true;
    }
    QList<TrackBarrier> barriers = doc.track().barriers;
    barriers[index_].corner = clamped(barriers[index_].corner + by, doc.track().picture.rect());
    doc.edit(stepName(), &TrackData::barriers, barriers, MergeId::BarrierMove);
    return true;
}
