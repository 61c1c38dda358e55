#include "app/trackeditor/tools/filltool.h"

#include "app/trackeditor/tools/toolcontext.h"
#include "app/trackeditor/trackdocument.h"
#include "core/track/maskpaint.h"

bool FillTool::press(ToolContext &context, QPoint p)
{
    TrackDocument &doc = context.document();
    doc.beginStroke();
    // A fill may reach anywhere: the whole mask may change.
    context.paintMask(doc.track().mask.rect(),
                      [&](QImage &mask) { maskpaint::fill(mask, p, context.ground()); });
    doc.endStroke(stepName());
    return false;
}
