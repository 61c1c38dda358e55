/*
 * Passes a tool's mask painting on to the document's stroke.
 */
#include "app/trackeditor/tools/toolcontext.h"

#include "app/trackeditor/trackdocument.h"

void ToolContext::paintMask(const QRect &dirty, const std::function<void(QImage &)> &paint)
{
    document().strokePaint(dirty, paint);
}
