#include "app/trackeditor/tools/toolcontext.h"

#include "app/trackeditor/trackdocument.h"

void ToolContext::paintMask(const QRect &dirty, const std::function<void(QImage &)> &paint)
{
    TrackDocument &doc = document();
    paint(doc.strokeMask());
    if (!dirty.isEmpty())
        doc.strokePainted(dirty);
}
