/*
 * Finds the place in the store that a TrackSlot names and moves a track's list and counters
 * between it and the editor. Built-in tracks are looked up by number in arrays, tracks of track
 * files by index in work.own. Such a slot is a position, so it stays right only while no entry
 * before it is removed.
 */
#include "core/state/workspace.h"

#include <algorithm>

namespace workspace {

bool isSlot(const Workspace &work, TrackSlot track)
{
    return track.isBuiltIn() || own(work, track);
}

QString trackChangedText()
{
    return QStringLiteral(
        "Banan har ändrats sedan du sparade. Din lista finns kvar; prova den igen.");
}

OwnSlot slotMadeFor(Workspace &work, const QString &id, const QString &version,
                    const QString &name)
{
    auto found = std::find_if(work.own.begin(), work.own.end(),
                              [&](const OwnTrackWork &w) { return w.id == id; });
    if (found == work.own.end()) {
        // Appending may move the entries and invalidate found, so it is taken again. New tracks go
        // last, which keeps the slots already handed out valid.
        work.own.append(OwnTrackWork{id, version, name, {}, {}});
        found = work.own.end() - 1;
    }
    // Must come before the version is overwritten, or no change would ever be seen. An entry
    // without work never counts as changed.
    const bool changed = found->holdsWork() && found->version != version;
    found->version = version;
    found->name = name;
    return {TrackSlot::own(found - work.own.begin()), changed};
}

const OwnTrackWork *own(const Workspace &work, TrackSlot track)
{
    const qsizetype i = track.ownIndex();
    return i >= 0 && i < work.own.size() ? &work.own[i] : nullptr;
}

OwnTrackWork *own(Workspace &work, TrackSlot track)
{
    const qsizetype i = track.ownIndex();
    // Indexing the non-const list detaches it from earlier copies of the Workspace, so writing
    // through this pointer leaves them alone. The pointer is good only until the list next
    // changes.
    return i >= 0 && i < work.own.size() ? &work.own[i] : nullptr;
}

void store(Workspace &work, TrackSlot track, const LiveWork &live, bool gameMode)
{
    QStringList *list = nullptr;
    RESREC *r = nullptr;
    if (const int t = track.builtInTrack()) {
        list = &work.lists[size_t(t)];
        r = &work.RESARR[size_t(t)];
    } else if (OwnTrackWork *w = own(work, track)) {
        list = &w->list;
        r = &w->result;
    } else {
        return;
    }
    *list = live.lines;
    // Stored as counted, so that a store and a load give the counters back unchanged (files of
    // before, which held one try less, open with the counts they hold).
    r->TRIES = live.TRIES;
    r->CRASCHES = live.CRASCHES;
    // Tries and crashes are overwritten even by lower counts, but 3 stored stars stay 3 when the
    // live count is 2.
    if (gameMode && r->STARS < live.STARS)
        r->STARS = live.STARS;
}

std::optional<LiveWork> load(const Workspace &work, TrackSlot track)
{
    if (const int t = track.builtInTrack()) {
        const RESREC &r = work.RESARR[size_t(t)];
        return LiveWork{work.lists[size_t(t)], r.TRIES, r.CRASCHES, r.STARS};
    }
    if (const OwnTrackWork *w = own(work, track))
        return LiveWork{w->list, w->result.TRIES, w->result.CRASCHES, w->result.STARS};
    return std::nullopt;
}

std::int32_t storedStars(const Workspace &work, TrackSlot track)
{
    if (const int t = track.builtInTrack())
        return work.RESARR[size_t(t)].STARS;
    const OwnTrackWork *w = own(work, track);
    return w ? w->result.STARS : 0;
}

Workspace kept(Workspace work)
{
    // Works on the caller's copy. Later entries move up: if slot 12 is empty and dropped, the
    // track in slot 13 gets 12, so old slots do not fit the result.
    work.own.removeIf([](const OwnTrackWork &w) { return !w.holdsWork(); });
    return work;
}

} // namespace workspace
