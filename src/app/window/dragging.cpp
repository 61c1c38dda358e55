// Dragging a track picture that is larger than the track area.

#include "app/widgets/trackpicture.h"
#include "app/window/unit1.h"
#include "core/track/placement.h"

void TForm1::banaMouseDown(QPoint picturePos)
{
    DRAG = true;
    ORIX = picturePos.x();
    ORIY = picturePos.y();
}

void TForm1::banaMouseMove(QPoint picturePos)
{
    if (!DRAG)
        return;
    const QPoint track =
        placement::drag(trackArea(), bana->geometry().size(), bana->geometry().topLeft(),
                        QPoint(ORIX, ORIY), picturePos);
    placeTrack(track, PX, PY);
}

void TForm1::banaMouseUp()
{
    DRAG = false;
}
