#include "core/state/workspace.h"

#include <algorithm>

namespace workspace {

namespace {

bool isBuiltIn(int track)
{
    return track >= 1 && track <= Workspace::trackCount;
}

} // namespace

bool isSlot(const Workspace &work, int track)
{
    return isBuiltIn(track) || own(work, track);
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
        work.own.append(OwnTrackWork{id, version, name, {}, {}});
        found = work.own.end() - 1;
    }
    const bool changed = found->holdsWork() && found->version != version;
    found->version = version;
    found->name = name;
    return {firstOwnSlot + int(found - work.own.begin()), changed};
}

const OwnTrackWork *own(const Workspace &work, int track)
{
    const qsizetype i = qsizetype(track) - firstOwnSlot;
    return i >= 0 && i < work.own.size() ? &work.own[i] : nullptr;
}

OwnTrackWork *own(Workspace &work, int track)
{
    const qsizetype i = qsizetype(track) - firstOwnSlot;
    return i >= 0 && i < work.own.size() ? &work.own[i] : nullptr;
}

void store(Workspace &work, int track, const LiveWork &live, bool gameMode)
{
    QStringList *list = nullptr;
    RESREC *r = nullptr;
    if (isBuiltIn(track)) {
        list = &work.lists[size_t(track)];
        r = &work.RESARR[size_t(track)];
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
    if (gameMode && r->STARS < live.STARS)
        r->STARS = live.STARS;
}

std::optional<LiveWork> load(const Workspace &work, int track)
{
    if (isBuiltIn(track)) {
        const RESREC &r = work.RESARR[size_t(track)];
        return LiveWork{work.lists[size_t(track)], r.TRIES, r.CRASCHES, r.STARS};
    }
    if (const OwnTrackWork *w = own(work, track))
        return LiveWork{w->list, w->result.TRIES, w->result.CRASCHES, w->result.STARS};
    return std::nullopt;
}

std::int32_t storedStars(const Workspace &work, int track)
{
    if (isBuiltIn(track))
        return work.RESARR[size_t(track)].STARS;
    const OwnTrackWork *w = own(work, track);
    return w ? w->result.STARS : 0;
}

Workspace kept(Workspace work)
{
    work.own.removeIf([](const OwnTrackWork &w) { return !w.holdsWork(); });
    return work;
}

} // namespace workspace
