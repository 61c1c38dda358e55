/*
 * Converts between the truck's centre, the top-left corner of its picture and the places of its
 * probes on the mask. The corner from origin is the base: placed shifts the probe offsets by it,
 * and onWall, probesOnWall and outline build on placed. The functions that take a track work from
 * its start, with the picture size of its start heading.
 */
#include "core/engine/truckpose.h"

#include "core/engine/whereabouts.h"
#include "core/track/trackstate.h"

namespace truckpose {

QPoint origin(QPoint centre, QSize truckSize)
{
    // Halves are whole-number divisions: a 128 × 84 picture centred on (200, 100) has its corner
    // at (136, 58). startFor must halve the same way to stay the inverse.
    return centre - QPoint(truckSize.width() / 2, truckSize.height() / 2);
}

QPoint centre(const TrackData &track)
{
    return trackstate::centreAtStart(track, whereabouts::pictureSize(track.startDir));
}

QPoint startFor(QPoint centre, int heading)
{
    // The inverse of the start's rule: the centre lies half the picture before the start.
    const QSize size = whereabouts::pictureSize(heading);
    return centre + QPoint(size.width() / 2, size.height() / 2);
}

QRect pictureRect(const TrackData &track)
{
    const QSize size = whereabouts::pictureSize(track.startDir);
    return QRect(origin(centre(track), size), size);
}

QRect draftStart(const TrackData &track)
{
    // 24 pixels on each side of the centre pixel make 49, so a centre at (100, 100) covers 76 to
    // 124 both ways.
    return QRect(centre(track) - QPoint(24, 24), QSize(49, 49));
}

probes::ProbeSet placed(QPoint centre, QSize truckSize, const probes::ProbeSet &set)
{
    const QPoint o = origin(centre, truckSize);
    probes::ProbeSet out = set;
    for (QPoint &p : out)
        p += o;
    return out;
}

unsigned onWall(const QImage &mask, QPoint centre, QSize truckSize, const probes::ProbeSet &set)
{
    unsigned bits = 0;
    const probes::ProbeSet at = placed(centre, truckSize, set);
    for (size_t k = 0; k < at.size(); ++k) {
        const probes::Ground g = probes::groundAt(mask, at[k]);
        if (g == probes::Ground::Wall || g == probes::Ground::Outside)
            bits |= 1u << k;
    }
    return bits;
}

QList<QPoint> probesOnWall(const TrackData &track)
{
    const QSize size = whereabouts::pictureSize(track.startDir);
    const probes::ProbeSet set = probes::lookup(probes::memoLines(), track.startDir);
    const QPoint at = centre(track);
    // The bits and the points must come from the same set, since bit k is matched to point k
    // below.
    const unsigned bits = onWall(track.mask, at, size, set);
    const probes::ProbeSet points = placed(at, size, set);
    QList<QPoint> out;
    for (size_t k = 0; k < points.size(); ++k)
        if (bits & (1u << k))
            out << points[k];
    return out;
}

QPolygon outline(QPoint centre, int heading)
{
    // The probes lie around the truck in order, so they are its outline as the rules see it.
    QPolygon out;
    for (const QPoint p : placed(centre, whereabouts::pictureSize(heading),
                                 probes::lookup(probes::memoLines(), heading)))
        out << p;
    return out;
}

} // namespace truckpose
