/*
 * Works out, for each axis by itself, the picture's offset in the view, both when it follows the
 * truck and when it is dragged.
 */
#include "core/track/placement.h"

namespace placement {

namespace {

int followAxis(int view, int size, int truck)
{
    if (size > view && truck > view / 2) {
        // View 400, size 1000, truck 900: 200 - 900 = -700 would end the picture at 300, so the
        // start becomes -600.
        int start = view / 2 - truck;
        if (start + size < view)
            start = view - size;
        return start;
    }
    if (size < view)
        return view / 2 - size / 2;
    return 0;
}

int dragAxis(int view, int size, int current, int grabbed, int pointer)
{
    int start = current + (pointer - grabbed);
    if (start > 0)
        start = 0;
    if (view - size > start)
        start = view - size;
    // Must come last: for a smaller picture the two limits above contradict each other, and
    // centring replaces their result.
    if (size < view)
        start = view / 2 - size / 2;
    return start;
}

} // namespace

QPoint follow(QSize area, QSize picture, QPoint truck)
{
    return QPoint(followAxis(area.width(), picture.width(), truck.x()),
                  followAxis(area.height(), picture.height(), truck.y()));
}

QPoint drag(QSize area, QSize picture, QPoint current, QPoint grabbed, QPoint pointer)
{
    return QPoint(dragAxis(area.width(), picture.width(), current.x(), grabbed.x(), pointer.x()),
                  dragAxis(area.height(), picture.height(), current.y(), grabbed.y(), pointer.y()));
}

} // namespace placement
