#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/// The instruction list as an edit leaves it: its lines and the selected line (-1 for none).
struct ListState
{
    QStringList lines;
    int selected = -1;
    friend bool operator==(const ListState &, const ListState &) = default;
};

/// The changes a list of instruction lines takes, wherever such a list is edited (the pupil's
/// list, a track's sample): what each does to the lines and the selection, and the name its step
/// has in the history. A change is one removal followed by one insertion, so that a list widget
/// can make it line by line and what it marks on the other lines stays on them.
namespace listedit {

struct Change
{
    QString name;     ///< the step's name, as "Ångra" and "Gör om" show it
    int removeAt = 0; ///< first `removeCount` lines from here go
    int removeCount = 0;
    int insertAt = 0; ///< then `inserted` come here, in the list without them
    QStringList inserted;
    int selected = -1;      ///< the selected line afterwards
    bool takesLine = false; ///< the line of the editor went into the list: the editor is emptied
};

// Each gives nothing where it cannot act on `list` (no line selected, no place to move to).
std::optional<Change> add(const ListState &list, const QString &line);    ///< at the end
std::optional<Change> update(const ListState &list, const QString &line); ///< the selected one
std::optional<Change> insert(const ListState &list, const QString &line); ///< before the selected
std::optional<Change> remove(const ListState &list);                      ///< the selected line
std::optional<Change> move(const ListState &list, int by); ///< one place up (-1) or down (1)
std::optional<Change> clear(const ListState &list);
/// "Lägg till som instruktioner": the ruler's menu item, and the name of the step it makes.
QString measuredName();
/// The ruler's lines after the selected line, or at the end; the selection stays.
std::optional<Change> addMeasured(const ListState &list, const QStringList &lines);

/// "Hämta listan": the whole list becomes `lines` (a kept attempt's list), nothing selected;
/// nothing when it already is.
std::optional<Change> takeList(const ListState &list, const QStringList &lines);
QString takeListName();

/// `list` after `change`.
ListState applied(const ListState &list, const Change &change);

} // namespace listedit
