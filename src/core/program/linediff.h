#pragma once

#include <QList>
#include <QStringList>

/// What changed between two lists of instruction lines, for showing them side by side: the
/// lines both keep (a longest common run of lines, in order), and in each stretch between two
/// kept lines, the lines of the older list paired in order with those of the newer one as
/// changed, the rest of the older list gone and the rest of the newer one new.
namespace linediff {

enum class Mark
{
    Same,    ///< in both lists
    Changed, ///< in both, but written otherwise
    New,     ///< only in the newer list
    Gone     ///< only in the older list
};

struct Diff
{
    QList<Mark> older; ///< one a line of the older list: Same, Changed or Gone
    QList<Mark> newer; ///< one a line of the newer list: Same, Changed or New

    /// Lines new or changed in the newer list, and lines gone from the older one.
    int changes() const;

    friend bool operator==(const Diff &, const Diff &) = default;
};

Diff compare(const QStringList &older, const QStringList &newer);

} // namespace linediff
