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
    doc.endStroke(stepName(), paint(context, from_, p));
    context.redraw(); // the preview goes
}

QRect LineTool::paint(ToolContext &context, QPoint from, QPoint to) const
{
    return paintSegment(context, from, to, context.ground());
}

void LineTool::paintPreview(QPainter &painter, const ToolContext &context) const
{
    painter.setOpacity(previewOpacity);
    painter.setPen(
        QPen(QColor(context.ground()), context.brushSize(), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from_, to_);
    painter.setOpacity(1);
}

QRect RectangleTool::paint(ToolContext &context, QPoint from, QPoint to) const
{
    QRect changed;
    context.paintMask(
        QRect(from, to).normalized() & context.document().track().mask.rect(),
        [&](QImage &mask) { changed = maskpaint::rectangle(mask, from, to, context.ground()); });
    return changed;
}

void RectangleTool::paintPreview(QPainter &painter, const ToolContext &context) const
{
    painter.setOpacity(previewOpacity);
    painter.fillRect(QRect(from_, to_).normalized(), QColor(context.ground()));
    painter.setOpacity(1);
}
