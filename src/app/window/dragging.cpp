// Dragging a track picture that is larger than the track area.

#include "app/widgets/trackpicture.h"
#include "app/window/unit1.h"
#include "core/track/placement.h"

#include <utility>

void TForm1::banaMouseDown(QPoint picturePos)
{
    state.DRAG = true;
    state.ORIX = picturePos.x();
    state.ORIY = picturePos.y();
    pressedAt_ = std::pair(picturePos, bana->geometry().topLeft());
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

void TForm1::banaMouseUp(std::optional<QPoint> releasedAt)
{
    state.DRAG = false;
    const auto pressed = std::exchange(pressedAt_, std::nullopt);
    // A click, not a drag: the pointer stayed put on the picture and the picture stayed put.
    if (releasedAt && pressed && (*releasedAt - pressed->first).manhattanLength() <= 4 &&
        bana->geometry().topLeft() == pressed->second)
        trailClicked(*releasedAt);
}
