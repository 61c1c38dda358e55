// Dragging a track picture that is larger than the track area.

#include "app/unit1.h"
#include "track/placement.h"
#include "track/trackpicture.h"

void TForm1::banaMouseDown(QPoint picturePos)
{
    DRAG = true;
    // The grabbed point is kept in the picture's own coordinates, so it need not be updated as the
    // picture moves.
    ORIX = picturePos.x();
    ORIY = picturePos.y();
}

void TForm1::banaMouseMove(QPoint picturePos)
{
    if (!DRAG)
        return;
    const QPoint track = placement::drag(trackArea(), bana->geometry().size(), bana->geometry().topLeft(),
                                         QPoint(ORIX, ORIY), picturePos);
    bana->move(track.x(), track.y());
    // Truck and barriers are placed from the picture's new corner, so they keep their spots on the
    // track while it moves.
    Bil->move(track.x() + PX - Bil->width() / 2, track.y() + PY - Bil->height() / 2);
    Bom1->move(track.x() + BOM1LEFT, track.y() + BOM1TOP);
    bom2->move(track.x() + BOM2LEFT, track.y() + BOM2TOP);
}

void TForm1::banaMouseUp()
{
    DRAG = false;
}
