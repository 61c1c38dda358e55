// Dragging a track picture that is larger than the track area.

#include "app/aids/runaids.h"
#include "app/widgets/trackpicture.h"
#include "app/window/unit1.h"
#include "core/track/placement.h"

#include <utility>

void TForm1::banaMouseDown(QPoint picturePos)
{
    state_.DRAG = true;
    state_.ORIX = picturePos.x();
    state_.ORIY = picturePos.y();
    pressedAt_ = std::pair(picturePos, bana->geometry().topLeft());
}

void TForm1::banaMouseMove(QPoint picturePos)
{
    if (!state_.DRAG)
        return;
    const QPoint track =
        placement::drag(trackArea(), bana->geometry().size(), bana->geometry().topLeft(),
                        QPoint(state_.ORIX, state_.ORIY), picturePos);
    placeTrack(track, state_.PX, state_.PY);
}

void TForm1::banaMouseUp(std::optional<QPoint> releasedAt)
{
    state_.DRAG = false;
    const auto pressed = std::exchange(pressedAt_, std::nullopt);
    // A click, not a drag: the pointer stayed put on the picture and the picture stayed put.
    if (releasedAt && pressed && (*releasedAt - pressed->first).manhattanLength() <= 4 &&
        bana->geometry().topLeft() == pressed->second)
        if (const int line = aids_->lineAt(*releasedAt); line >= 0) {
            selectLine(line);
            ListBox1Click();
        }
}
