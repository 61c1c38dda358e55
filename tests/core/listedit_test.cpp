/*
 * Checks the edits of the instruction list as values: each edit function looks at the lines and
 * the selection and returns a Change, or nothing when it cannot act. A Change describes one run of
 * lines to remove and one run to insert, together with the step's name. The first test carries
 * every Change out in two ways, at once through applied and line by line, and both must give the
 * same lines. The second covers the edits that must return nothing.
 */
#include "core/program/listedit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The starting list of nearly every case, with valid rows 0 to 2.
const QStringList abc{u"Kör framåt(100)"_s, u"Sväng höger(90)"_s, u"Lasta"_s};

/// The list after `change` made line by line as a list widget makes it, for comparison with
/// listedit::applied.
QStringList lineByLine(QStringList lines, const listedit::Change &change)
{
    // The index stays the same because each removal moves the following lines up into its place.
    for (int k = 0; k < change.removeCount; ++k)
        lines.removeAt(change.removeAt);
    // Runs after the removal, so insertAt counts in the shortened list: removing one line at 1 and
    // inserting one at 1 replaces it. Adding k keeps the inserted lines in their order; a fixed
    // index would reverse them.
    for (qsizetype k = 0; k < change.inserted.size(); ++k)
        lines.insert(change.insertAt + k, change.inserted[k]);
    return lines;
}

} // namespace

// Every change of the list: its step's name, the lines and the selection after it, and whether
// the editor's line went into the list.
TEST(ListEdit, EachChangeGivesItsStepItsLinesAndItsSelection)
{
    // The lambdas in the table hold this by reference, so it must outlive the loop that calls
    // them.
    const QString line = u"Backa(50)"_s;
    using Make = std::function<std::optional<listedit::Change>(const ListState &)>;
    struct Case
    {
        const char *what;
        ListState before;
        // A std::function, so that lambdas with and without captures fit the same table. It is
        // called in the loop with the row's own before.
        Make make;
        const char *name;
        QStringList lines;
        // -1 is no selection. Adding keeps the selection where it was, a move follows the moved
        // line (row 1 moved up is then row 0), and the remaining edits clear it.
        int selected;
        // True for add, update and insert, which put the editor's line into the list; measured
        // lines and a taken list come from elsewhere.
        bool takesLine;
    };
    const Case cases[] = {
        {"add, the selection stays",
         {abc, 1},
         [&](auto &l) { return listedit::add(l, line); },
         "Lägg till",
         abc + QStringList{line},
         1,
         true},
        {"add to nothing",
         {{}, -1},
         [&](auto &l) { return listedit::add(l, line); },
         "Lägg till",
         {line},
         -1,
         true},
        {"update",
         {abc, 1},
         [&](auto &l) { return listedit::update(l, line); },
         "Uppdatera",
         {abc[0], line, abc[2]},
         -1,
         true},
        {"insert before the selected",
         {abc, 0},
         [&](auto &l) { return listedit::insert(l, line); },
         "Infoga",
         QStringList{line} + abc,
         -1,
         true},
        {"remove",
         {abc, 2},
         [](auto &l) { return listedit::remove(l); },
         "Radera instruktion",
         abc.mid(0, 2),
         -1,
         false},
        {"up",
         {abc, 1},
         [](auto &l) { return listedit::move(l, -1); },
         "Flytta uppåt",
         {abc[1], abc[0], abc[2]},
         0,
         false},
        {"down",
         {abc, 1},
         [](auto &l) { return listedit::move(l, 1); },
         "Flytta nedåt",
         {abc[0], abc[2], abc[1]},
         2,
         false},
        {"clear",
         {abc, 1},
         [](auto &l) { return listedit::clear(l); },
         "Töm listan",
         {},
         -1,
         false},
        {"the ruler's lines after the selected",
         {abc, 0},
         [](auto &l) {
             // With row 0 selected the two lines land at 1 and 2 in the order given, and the
             // selection stays on row 0 rather than going to the new lines.
             return listedit::addMeasured(l, {u"Sväng vänster(45)"_s, u"Kör framåt(9)"_s});
         },
         "Lägg till som instruktioner",
         {abc[0], u"Sväng vänster(45)"_s, u"Kör framåt(9)"_s, abc[1], abc[2]},
         0,
         false},
        {"the ruler's lines at the end",
         {abc, -1},
         [](auto &l) { return listedit::addMeasured(l, {u"Backa(7)"_s}); },
         "Lägg till som instruktioner",
         abc + QStringList{u"Backa(7)"_s},
         -1,
         false},
        {"a kept attempt's list in place of the whole list",
         {abc, 1},
         [](auto &l) { return listedit::takeList(l, {u"Backa(7)"_s, abc[2]}); },
         "Hämta listan",
         {u"Backa(7)"_s, abc[2]},
         -1,
         false},
    };
    for (const Case &c : cases) {
        const auto change = c.make(c.before);
        // An assertion because the lines below dereference change; a failure here also ends the
        // test for the rows that follow.
        ASSERT_TRUE(change) << c.what;
        EXPECT_EQ(change->name, QString::fromUtf8(c.name)) << c.what;
        const ListState after = listedit::applied(c.before, *change);
        EXPECT_EQ(after.lines, c.lines) << c.what;
        EXPECT_EQ(after.selected, c.selected) << c.what;
        // The same Change by the other route. It would catch an insertAt that counts in the list
        // before the removal, or lines put in backwards.
        EXPECT_EQ(lineByLine(c.before.lines, *change), c.lines) << c.what << ": line by line";
        EXPECT_EQ(change->takesLine, c.takesLine) << c.what;
    }
}

// A change that cannot act gives no step at all: an empty step in the history would take an
// "Ångra" for nothing.
TEST(ListEdit, NothingWhereTheChangeCannotAct)
{
    const QString line = u"Lasta"_s;
    struct Case
    {
        const char *what;
        // Already computed while the table is built, so no function has to be stored as in the
        // test above.
        std::optional<listedit::Change> change;
    };
    // Each row fails for one reason alone. Row 3 is one past the last of the three lines, and the
    // move by 2 from row 0 would end on the existing row 2, so it is refused for its distance and
    // not for leaving the list.
    const Case cases[] = {
        {"update without a selection", listedit::update({abc, -1}, line)},
        {"insert without a selection", listedit::insert({abc, -1}, line)},
        {"remove without a selection", listedit::remove({abc, -1})},
        {"a selection past the end", listedit::remove({abc, 3})},
        {"up from the top", listedit::move({abc, 0}, -1)},
        {"down from the bottom", listedit::move({abc, 2}, 1)},
        {"more than one place", listedit::move({abc, 0}, 2)},
        {"no measured lines", listedit::addMeasured({abc, 0}, {})},
        {"clear an empty list", listedit::clear({{}, -1})},
        {"take the list already there", listedit::takeList({abc, 1}, abc)},
    };
    // Tests whether the optional holds a Change, not what is in it: one that removes and inserts
    // nothing would still fail here.
    for (const Case &c : cases)
        EXPECT_FALSE(c.change) << c.what;
}
