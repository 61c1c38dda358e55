/*
 * Picks the colour of the clicked pixel, made opaque by setting its alpha byte; a click off the
 * picture picks nothing.
 */
#include "app/trackeditor/tools/pickertool.h"

#include "app/trackeditor/tools/toolcontext.h"
#include "app/trackeditor/trackdocument.h"

bool PickerTool::press(ToolContext &context, QPoint p)
{
    const QImage &picture = context.document().track().picture;
    if (picture.rect().contains(p))
        context.pickColour(picture.pixel(p) | 0xFF000000u);
    return false;
}
