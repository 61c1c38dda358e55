/*
 * Draws a line or a rectangle between the press and the release. ShapeTool keeps the two ends in
 * from_ and to_ and only asks for a redraw during the drag; the release begins the stroke, calls
 * the subclass's paint and ends the stroke. paintPreview works from the same two ends.
 */
#include "app/trackeditor/tools/shapetools.h"

#include "app/trackeditor/tools/painttools.h"
#include "app/trackeditor/tools/toolcontext.h"
#include "app/trackeditor/trackdocument.h"
#include "core/track/maskpaint.h"

#include <QPainter>

namespace {

/// The preview lies over the picture, see-through, in the ground it will paint.
constexpr double previewOpacity = 0.6;

} // namespace

bool ShapeTool::press(ToolContext &, QPoint p)
{
    // Both ends are set, so a preview drawn before the first move does not reach back to the last
    // shape.
    from_ = to_ = p;
    return true;
}

void ShapeTool::move(ToolContext &context, QPoint, QPoint to)
{
    to_ = to;
    context.redraw();
}

void ShapeTool::release(ToolContext &context, QPoint p)
{
    to_ = p;
    TrackDocument &doc = context.document();
    doc.beginStroke();
    paint(context, from_, p);
    doc.endStroke(stepName());
    context.redraw(); // the preview goes
}

void LineTool::paint(ToolContext &context, QPoint from, QPoint to) const
{
    paintSegment(context, from, to, context.ground());
}

void LineTool::paintPreview(QPainter &painter, const ToolContext &context) const
{
    painter.setOpacity(previewOpacity);
    painter.setPen(
        QPen(QColor(context.ground()), context.brushSize(), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from_, to_);
    // The painter is the caller's, so its opacity is put back.
    painter.setOpacity(1);
}

void RectangleTool::paint(ToolContext &context, QPoint from, QPoint to) const
{
    // Dragged up or to the left, the ends come in reverse order; normalized gives the bounds their
    // right sides.
    context.paintMask(
        QRect(from, to).normalized() & context.document().track().mask.rect(),
        [&](QImage &mask) { maskpaint::rectangle(mask, from, to, context.ground()); });
}

void RectangleTool::paintPreview(QPainter &painter, const ToolContext &context) const
{
    painter.setOpacity(previewOpacity);
    painter.fillRect(QRect(from_, to_).normalized(), QColor(context.ground()));
    painter.setOpacity(1);
}
