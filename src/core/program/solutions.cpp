/*
 * Looks up the sample instructions of a track in a table that is built in memory on the first call
 * and kept from then on. The table's index is the track number itself, and its entry 0 is an empty
 * list that doubles as the answer for numbers outside the range. A small helper turns the literals
 * into Qt strings while the table is being built; after that a call only checks the number and
 * hands out a reference.
 */
#include "core/program/solutions.h"

#include <array>

namespace solutions {

namespace {

// Lets the table be written as plain braced literals. The pointers are read only during the call,
// and each text is copied into a QString of its own, so nothing in the result refers back to the
// initializer list.
QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList l;
    // The literals have to reach the program as UTF-8, where å, ä and ö take two bytes each. Read
    // one byte at a time as Latin-1, "höger" would come out as "hÃ¶ger" and no longer equal the
    // same word decoded properly. The order of the literals is the order of the instructions.
    for (const char *t : texts)
        l << QString::fromUtf8(t);
    return l;
}

} // namespace

// The reference points into the static table, so it stays valid between calls and the caller must
// not free it. A caller that wants to edit the list takes a copy; Qt shares the data until the
// copy is changed, so the table keeps its own lines.
const QStringList &forTrack(int number)
{
    // Eleven places for ten tracks: the empty first one makes the index equal to the track number,
    // with no subtraction. Position alone decides which track a list belongs to, so the entries
    // must stay in order and the empty one must stay first. With fewer lists than places, the
    // remaining ones would be empty without a compile error. A longer table needs both this size
    // and the upper bound below changed. Being a local static, it is initialized once, even if
    // several threads make the first call together.
    static const std::array<QStringList, 11> all{
        QStringList{},
        // Track 1
        lines({
            "Kör framåt(520)",
        }),
        // Track 2
        lines({
            "Kör framåt(505)",
            "Sväng höger(90)",
            "Kör framåt(330)",
        }),
        // Track 3
        lines({
            "Sväng vänster(45)",
            "Kör framåt(580)",
            "Sväng höger(90)",
            "Kör framåt(430)",
            "Sväng höger(45)",
            "Kör framåt(135)",
        }),
        // Track 4
        lines({
            "Kör framåt(150)",
            "Sväng höger(90)",
            "Kör framåt(160)",
            "Sväng höger(90)",
            "Kör framåt(500)",
            "Sväng höger(90)",
            "Kör framåt(360)",
            "Sväng höger(90)",
            "Kör framåt(340)",
            "Sväng vänster(90)",
            "Kör framåt(340)",
            "Sväng vänster(90)",
            "Kör framåt(593)",
            "Sväng vänster(90)",
            "Kör framåt(692)",
        }),
        // Track 5
        lines({
            "Kör framåt(140)",
            "Sväng höger(105)",
            "Kör framåt(300)",
            "Sväng höger(30)",
            "Kör framåt(700)",
            "Sväng höger(30)",
            "Kör framåt(300)",
            "Sväng höger(105)",
            "Kör framåt(445)",
            "Sväng höger(60)",
            "Kör framåt(230)",
            "Sväng höger(60)",
            "Kör framåt(220)",
            "Sväng vänster(30)",
            "Kör framåt(65)",
        }),
        // Track 6
        lines({
            "Kör framåt(250)",   "Sväng höger(90)", "Kör framåt(320)",   "Lasta",
            "Sväng höger(120)",  "Kör framåt(420)", "Sväng vänster(30)", "Kör framåt(370)",
            "Sväng vänster(90)", "Kör framåt(420)", "Sväng höger(30)",   "Kör framåt(190)",
            "Sväng vänster(60)", "Kör framåt(130)", "Sväng vänster(60)", "Kör framåt(150)",
            "Sväng vänster(30)", "Kör framåt(230)", "Sväng höger(30)",   "Kör framåt(225)",
        }),
        // Track 7
        lines({
            "Kör framåt(120)", "Sväng höger(90)",    "Kör framåt(160)", "Sväng höger(90)",
            "Kör framåt(200)", "Sväng vänster(90)",  "Kör framåt(300)", "Sväng vänster(90)",
            "Kör framåt(260)", "Sväng höger(90)",    "Kör framåt(230)", "Lasta",
            "Backa(230)",      "Sväng vänster(105)", "Pausa(8690)",     "Kör framåt(100)",
            "Sväng höger(15)", "Kör framåt(420)",    "Sväng höger(90)", "Kör framåt(315)",
        }),
        // Track 8
        lines({
            "Kör framåt(110)",  "Sväng höger(90)",   "Kör framåt(160)", "Sväng höger(45)",
            "Kör framåt(250)",  "Sväng vänster(45)", "Kör framåt(590)", "Sväng höger(15)",
            "Kör framåt(175)",  "Sväng vänster(45)", "Kör framåt(95)",  "Sväng vänster(60)",
            "Kör framåt(130)",  "Sväng vänster(45)", "Kör framåt(130)", "Sväng vänster(30)",
            "Kör framåt(1140)", "Sväng höger(75)",   "Kör framåt(580)", "Sväng höger(90)",
            "Kör framåt(340)",  "Sväng höger(90)",   "Kör framåt(400)", "Lasta",
            "Backa(400)",       "Sväng vänster(90)", "Kör framåt(780)", "Sväng höger(90)",
            "Kör framåt(478)",  "Sväng höger(90)",   "Kör framåt(222)",
        }),
        // Track 9
        lines({
            "Kör framåt(300)",   "Sväng vänster(60)",  "Kör framåt(130)",
            "Sväng vänster(75)", "Kör framåt(500)",    "Sväng höger(75)",
            "Kör framåt(350)",   "Sväng vänster(30)",  "Kör framåt(50)",
            "Sväng vänster(30)", "Kör framåt(30)",     "Sväng vänster(60)",
            "Kör framåt(570)",   "Sväng vänster(135)", "Lasta",
            "Kör framåt(250)",   "Sväng höger(45)",    "Kör framåt(230)",
            "Sväng höger(30)",   "Kör framåt(330)",    "Sväng höger(90)",
            "Kör framåt(250)",   "Sväng höger(30)",    "Kör framåt(650)",
            "Sväng höger(30)",   "Kör framåt(130)",    "Sväng höger(45)",
            "Kör framåt(230)",   "Sväng höger(45)",    "Kör framåt(220)",
            "Sväng vänster(45)", "Kör framåt(250)",    "Sväng höger(45)",
            "Kör framåt(180)",   "Pausa(13060)",        "Kör framåt(205)",
            "Sväng höger(90)",   "Kör framåt(133)",    "Sväng vänster(90)",
            "Kör framåt(290)",
        }),
        // Track 10
        lines({
            "Sväng höger(45)",
            "Kör framåt(530)",
            "Sväng vänster(15)",
            "Kör framåt(420)",
            "Sväng höger(105)",
            "Kör framåt(600)",
            "Sväng vänster(45)",
            "Kör framåt(800)",
            "Sväng vänster(60)",
            "Kör framåt(400)",
            "Sväng vänster(45)",
            "Kör framåt(350)",
            "Sväng höger(15)",
            "Pausa(9250)",
            "Kör framåt(560)",
            "Sväng vänster(39)",
            "Kör framåt(190)",
            "Sväng vänster(180)",
            "Lasta",
            "Kör framåt(190)",
            "Sväng höger(30)",
            "Kör framåt(360)",
            "Pausa(7910)",
            "Kör framåt(100)",
            "Sväng höger(30)",
            "Kör framåt(200)",
            "Sväng höger(30)",
            "Kör framåt(200)",
            "Sväng höger(75)",
            "Kör framåt(200)",
            "Sväng höger(30)",
            "Kör framåt(300)",
            "Sväng vänster(75)",
            "Kör framåt(400)",
            "Sväng höger(45)",
            "Kör framåt(480)",
            "Sväng vänster(45)",
            "Kör framåt(140)",
            "Sväng vänster(90)",
            "Kör framåt(210)",
            "Sväng höger(60)",
            "Kör framåt(180)",
            "Sväng höger(30)",
            "Kör framåt(245)",
            "Sväng höger(90)",
            "Kör framåt(310)",
            "Pausa(11160)",
            "Kör framåt(240)",
            "Sväng höger(90)",
            "Kör framåt(1018)",
            "Sväng vänster(90)",
            "Kör framåt(95)",
        }),
    };
    // Both ends need the check, as operator[] makes none: 11 would read past the table, and a
    // negative number would become a huge index in the cast below. 0, -1 and 11 all give the empty
    // entry. Returning that entry rather than a fresh QStringList keeps the reference from
    // pointing to a temporary.
    if (number < 1 || number > 10)
        return all[0];
    return all[static_cast<size_t>(number)];
}

} // namespace solutions
