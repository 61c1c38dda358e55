// Dragging a track picture that is larger than the track area.

#include "app/widgets/trackpicture.h"
#include "app/window/unit1.h"
#include "core/track/placement.h"

void TForm1::banaMouseDown(QPoint picturePos)
{
    state.DRAG = true;
    state.ORIX = picturePos.x();
    state.ORIY = picturePos.y();
}

void TForm1::banaMouseMove(QPoint picturePos)
{
    if (!state.DRAG)
        return;
    const QPoint track =
        placement::drag(trackArea(), bana->geometry().size(), bana->geometry().topLeft(),
                        QPoint(state.ORIX, state.ORIY), picturePos);
    placeTrack(track, state.PX, state.PY);
}

void TForm1::banaMouseUp()
{
    state.DRAG = false;
}
