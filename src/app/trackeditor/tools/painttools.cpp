/*
 * Paints freehand strokes on the mask, one segment per pointer move. BrushTool begins the
 * document's stroke on press and ends it on release, and paintSegment must be called between the
 * two.
 */
#include "app/trackeditor/tools/painttools.h"

#include "app/trackeditor/tools/toolcontext.h"
#include "app/trackeditor/trackdocument.h"
#include "core/track/maskpaint.h"

void paintSegment(ToolContext &context, QPoint from, QPoint to, QRgb colour)
{
    const int size = context.brushSize();
    // A brush near the edge reaches past it, while paintMask wants a part inside the mask.
    const QRect bounds =
        maskpaint::strokeBounds(from, to, size) & context.document().track().mask.rect();
    context.paintMask(bounds,
                      [&](QImage &mask) { maskpaint::stroke(mask, from, to, size, colour); });
}

QRgb BrushTool::colour(const ToolContext &context) const
{
    return paints_ == Paints::Wall ? maskpaint::wall : context.ground();
}

bool BrushTool::press(ToolContext &context, QPoint p)
{
    context.document().beginStroke();
    // A segment from p to p, so a click without a drag paints too.
    paintSegment(context, p, p, colour(context));
    return true;
}

void BrushTool::move(ToolContext &context, QPoint from, QPoint to)
{
    paintSegment(context, from, to, colour(context));
}

void BrushTool::release(ToolContext &context, QPoint)
{
    context.document().endStroke(stepName());
}
