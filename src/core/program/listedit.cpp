/*
 * Describes each edit of an instruction list as a Change, without touching the list itself. The
 * edit functions check the selection and bounds and return nothing when they cannot act; applied()
 * then carries a Change out on a copy. Both sides rely on one order: removal first, then
 * insertion, with insertAt counted in the list that the removal leaves.
 */
#include "core/program/listedit.h"

namespace listedit {

namespace {

bool hasSelected(const ListState &list)
{
    // The upper bound matters as much as -1: callers index `lines` with the selection once this
    // has passed.
    return list.selected >= 0 && list.selected < list.lines.size();
}

} // namespace

std::optional<Change> add(const ListState &list, const QString &line)
{
    // The selection stays where it was: a new line goes below everything.
    return Change{
        QStringLiteral("Lägg till"), 0, 0, int(list.lines.size()), {line}, list.selected, true};
}

std::optional<Change> update(const ListState &list, const QString &line)
{
    if (!hasSelected(list))
        return std::nullopt;
    return Change{QStringLiteral("Uppdatera"), list.selected, 1, list.selected, {line}, -1, true};
}

std::optional<Change> insert(const ListState &list, const QString &line)
{
    if (!hasSelected(list))
        return std::nullopt;
    return Change{QStringLiteral("Infoga"), 0, 0, list.selected, {line}, -1, true};
}

std::optional<Change> remove(const ListState &list)
{
    if (!hasSelected(list))
        return std::nullopt;
    return Change{QStringLiteral("Radera instruktion"), list.selected, 1, 0, {}, -1, false};
}

std::optional<Change> move(const ListState &list, int by)
{
    // With nothing selected and by = 1 this gives 0, which can be a real place, so the bounds
    // alone would not refuse the move.
    const int to = list.selected + by;
    if (!hasSelected(list) || (by != -1 && by != 1) || to < 0 || to >= list.lines.size())
        return std::nullopt;
    // `to` needs no correction for the removed line. In A B C with B selected, moving down removes
    // index 1, leaving A C, and inserting at 2 gives A C B.
    return Change{by < 0 ? QStringLiteral("Flytta uppåt") : QStringLiteral("Flytta nedåt"),
                  list.selected,
                  1,
                  to,
                  {list.lines[list.selected]},
                  to,
                  false};
}

std::optional<Change> clear(const ListState &list)
{
    if (list.lines.isEmpty())
        return std::nullopt;
    return Change{QStringLiteral("Töm listan"), 0, int(list.lines.size()), 0, {}, -1, false};
}

QString measuredName()
{
    return QStringLiteral("Lägg till som instruktioner");
}

std::optional<Change> addMeasured(const ListState &list, const QStringList &lines)
{
    if (lines.isEmpty())
        return std::nullopt;
    const int at = hasSelected(list) ? list.selected + 1 : int(list.lines.size());
    // The new lines land below the selected one, so its index still names the same line.
    return Change{measuredName(), 0, 0, at, lines, list.selected, false};
}

QString takeListName()
{
    return QStringLiteral("Hämta listan");
}

std::optional<Change> takeList(const ListState &list, const QStringList &lines)
{
    if (list.lines == lines)
        return std::nullopt;
    return Change{takeListName(), 0, int(list.lines.size()), 0, lines, -1, false};
}

ListState applied(const ListState &list, const Change &change)
{
    ListState out = list;
    out.lines.remove(change.removeAt, change.removeCount);
    // Adding k keeps the order; inserting each line at the same index would reverse them.
    for (qsizetype k = 0; k < change.inserted.size(); ++k)
        out.lines.insert(change.insertAt + k, change.inserted[k]);
    out.selected = change.selected;
    return out;
}

} // namespace listedit
