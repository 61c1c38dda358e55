/*
 * Connects the undo steps to the track document: they read and write its track in place and emit
 * its signals for it. A mask stroke keeps packed tiles, and undo and redo unpack one side of them
 * into the mask.
 */
#include "app/trackeditor/trackeditsteps.h"

#include "app/trackeditor/trackdocument.h"
#include "core/track/masktiles.h"

TrackStep::TrackStep(TrackDocument &doc, const QString &name, MergeId id, int serial)
    : QUndoCommand(name), doc_(doc), id_(id), serial_(serial)
{
}

TrackData &TrackStep::track() const
{
    return doc_.track_;
}

void TrackStep::changed() const
{
    emit doc_.changed();
}

void TrackStep::maskChanged(const QRect &dirty) const
{
    emit doc_.maskChanged(dirty);
}

bool TrackStep::rebuilding() const
{
    return doc_.rebuilding_;
}

MaskPatch::MaskPatch(TrackDocument &doc, const QString &name, std::vector<MaskTile> tiles)
    : TrackStep(doc, name, MergeId::None, 0), tiles_(std::move(tiles))
{
    // The tiles never change: their size is counted once.
    bytes_ = sizeof(*this) + nameBytes() + tiles_.capacity() * sizeof(MaskTile);
    for (const MaskTile &tile : tiles_)
        bytes_ += size_t(tile.before.capacity() + tile.after.capacity());
}

// The new patch starts without tiles and takes this one's, so bytes_ must follow: the constructor
// counted an empty list.
TrackStep *MaskPatch::moved()
{
    auto *step = new MaskPatch(doc(), text(), {});
    step->tiles_ = std::move(tiles_);
    step->bytes_ = bytes_;
    return step;
}

void MaskPatch::put(QByteArray MaskTile::*side)
{
    QImage &mask = track().mask;
    QRect dirty;
    for (const MaskTile &tile : tiles_) {
        const QRect rect = masktiles::tileRect(tile.number, mask.size());
        // Each tile is unpacked before the one signal below, which covers their united rectangle.
        masktiles::unpack(mask, rect, tile.*side, doc().palette_);
        dirty |= rect;
    }
    maskChanged(dirty);
}
