/*
 * Keeps three hints for each of the ten built-in tracks and hands them out as rungs, from a first
 * nudge to the opening lines of a solution. The table stores a hint in pieces, and rungOf joins
 * them into a sentence while also keeping the program lines as a list of their own. ladder picks a
 * track's hints out of the table, and texts reduces them to their sentences.
 */
#include "core/track/builtinhints.h"

#include <array>
#include <vector>

namespace builtinhints {

namespace {

// One hint as written in the table. The program lines stand apart from the prose so that a rung's
// list and its sentence come from the same strings and cannot disagree. The pointers refer to
// string literals, which last as long as the program, so nothing here is owned or freed.
struct Text
{
    const char *before;               ///< the text, or what comes before the lines
    // In the table the first two hints of a track leave this empty and the third fills it, with
    // between one line (track 1) and thirteen (track 7), hence a vector and not a fixed array.
    std::vector<const char *> lines;  ///< the lines it gives, written as "A, B och C"
    // Joined directly to the last line, so it must bring its own leading space or punctuation, as
    // in " och gör" or ". Mät". The default lets a hint without lines leave it out.
    const char *after = "";           ///< what comes after the lines
};

Rung rungOf(const Text &t)
{
    Rung rung;
    // The literals hold Swedish letters, which take more than one byte in UTF-8, so they are
    // decoded as such and not as Latin-1.
    for (const char *line : t.lines)
        rung.lines.append(QString::fromUtf8(line));
    QString given;
    for (qsizetype i = 0; i < rung.lines.size(); ++i) {
        // The separator goes before a line, so the first gets none and a single line stands alone.
        // With the three lines of track 3, i = 1 adds a comma and i = 2, the last, adds " och ":
        // "Sväng vänster(45), Kör framåt(580) och Sväng höger(90)".
        if (i > 0)
            given += i + 1 == rung.lines.size() ? QStringLiteral(" och ") : QStringLiteral(", ");
        given += rung.lines[i];
    }
    // Without lines the middle part is empty and the text is simply what stands in before.
    rung.text = QString::fromUtf8(t.before) + given + QString::fromUtf8(t.after);
    return rung;
}

using Ladder = std::array<Text, 3>;

// The table is built on the first call and shared from then on; callers get a const reference, so
// reading it copies nothing.
const std::array<Ladder, 10> &all()
{
    // A track is known only by its position, track 1 at index 0, so the order must not change.
    // Leaving out a track would still compile: the array would be filled up with empty hints at
    // the end. Neighbouring literals are joined as they stand, so a piece that continues on the
    // next row needs its space before the closing quote. Track 9's "13 sekunder" repeats the
    // barrier's round, 52 ticks of 250 ms = 13000 ms, and has to follow if that rhythm changes.
    static const std::array<Ladder, 10> ladders{{
        // Track 1: one straight line.
        {{{"Titta var MÅL ligger i förhållande till lastbilen. Behöver den svänga alls, eller "
           "räcker det att köra rakt fram?",
           {}},
          {"Mät med linjalen: håll ner höger musknapp på lastbilen och dra till mitten av MÅL. "
           "Linjalen visar hur långt det är, och du kan lägga till raden direkt från den.",
           {}},
          {"Det räcker med en enda rad. Börja med ",
           {"Kör framåt(500)"},
           " och gör sträckan lite längre om lastbilen stannar före MÅL."}}},
        // Track 2: one turn.
        {{{"Vägen svänger en gång. Titta var svängen ligger och åt vilket håll vägen går sedan: "
           "höger eller vänster sett från lastbilen?",
           {}},
          {"Mät med linjalen från lastbilen fram till mitten av kröken. Efter svängen mäter du en "
           "gång till, från där lastbilen då står, fram till MÅL.",
           {}},
          {"Börja med ",
           {"Kör framåt(505)", "Sväng höger(90)"},
           ". Mät sedan den sista biten fram till MÅL med linjalen."}}},
        // Track 3: oblique stretches.
        {{{"Vägen går snett från start. Titta åt vilket håll den första raka biten pekar innan du "
           "kör: en sväng behöver inte vara 90 grader.",
           {}},
          {"Den första svängen är ett halvt rätt hörn, 45 grader åt vänster. Vänd lastbilen först "
           "och mät sedan den sneda biten med linjalen, från lastbilen till nästa krök.",
           {}},
          {"Börja med ",
           {"Sväng vänster(45)", "Kör framåt(580)", "Sväng höger(90)"},
           ". Mät sedan resten med linjalen; sista svängen är 45 grader igen."}}},
        // Track 4: a spiral round the harbour.
        {{{"Vägen går runt hamnen som en snäcka. Följ den med blicken från START till MÅL och "
           "räkna svängarna innan du skriver något.",
           {}},
          {"Alla svängar är 90 grader. Mät varje rak bit för sig med linjalen, och mät från där "
           "lastbilen står efter förra raden, inte från START. Tips: markera en rad i listan så "
           "mäter linjalen från där den raden slutar.",
           {}},
          {"Början är ",
           {"Kör framåt(150)", "Sväng höger(90)", "Kör framåt(160)", "Sväng höger(90)",
            "Kör framåt(500)"},
           ". Fortsätt runt på samma sätt: fyra svängar åt höger, sedan tre åt vänster."}}},
        // Track 5: turns that are not right angles.
        {{{"Här är svängarna inte 90 grader. Titta på varje krök: är den skarpare än ett rätt "
           "hörn, eller bara en liten knyck?",
           {}},
          {"Efter den första raka biten är svängen skarpare än 90 grader, och sedan kommer en "
           "liten sväng på 30 grader. Mät varje rak bit med linjalen från där lastbilen står.",
           {}},
          {"Börja med ",
           {"Kör framåt(140)", "Sväng höger(105)", "Kör framåt(300)", "Sväng höger(30)",
            "Kör framåt(700)"},
           ". Efter den långa biten kommer svängarna i samma ordning igen."}}},
        // Track 6: the log first.
        {{{"På den här banan räcker det inte att komma i MÅL: lastbilen måste ha timmer med sig. "
           "Hitta den runda bruna timmerplatsen på bilden först.",
           {}},
          {"Kör först till timmerplatsen och lasta när lastbilen står mitt på den. Mät sedan vägen "
           "därifrån till MÅL, en rak bit i taget, med linjalen.",
           {}},
          {"Börja med ",
           {"Kör framåt(250)", "Sväng höger(90)", "Kör framåt(320)", "Lasta",
            "Sväng höger(120)"},
           ". Följ sedan vägen vidare mot MÅL, en rak bit i taget."}}},
        // Track 7: the log, then the barrier.
        {{{"Hämta timret först. Titta sedan på bommen på vägen upp mot MÅL: den går upp och ner "
           "hela tiden, så det räcker inte att köra rätt långt. Lastbilen måste också komma dit "
           "när bommen är öppen.",
           {}},
          {"Läs tidslinjen under banan: bommens band visar när den är öppen och när den är "
           "stängd, och ett rött streck betyder att lastbilen stod vid bommen när den var stängd. "
           "Lägg en Pausa före bommen och ändra dess längd tills strecket hamnar där bommen är "
           "öppen.",
           {}},
          {"Börja med ",
           {"Kör framåt(120)", "Sväng höger(90)", "Kör framåt(160)", "Sväng höger(90)",
            "Kör framåt(200)", "Sväng vänster(90)", "Kör framåt(300)", "Sväng vänster(90)",
            "Kör framåt(260)", "Sväng höger(90)", "Kör framåt(230)", "Lasta", "Backa(230)"},
           ". Vänd sedan mot bommen och vänta med en Pausa tills den är öppen när lastbilen "
           "kommer fram."}}},
        // Track 8: a long way with the log near the end.
        {{{"Det är en lång väg. Hitta både timmerplatsen och MÅL på bilden och följ vägen mellan "
           "dem med blicken: hur kommer lastbilen ut igen när den har lastat?",
           {}},
          {"Dela upp vägen i raka bitar och mät en bit i taget med linjalen. Från timmerplatsen "
           "kan lastbilen backa ut samma väg som den kom in.",
           {}},
          {"Börja med ",
           {"Kör framåt(110)", "Sväng höger(90)", "Kör framåt(160)", "Sväng höger(45)",
            "Kör framåt(250)", "Sväng vänster(45)", "Kör framåt(590)"},
           ". Följ sedan vägen runt berget."}}},
        // Track 9: the log, then the barrier.
        {{{"Hitta timmerplatsen, bommen och MÅL på bilden. I vilken ordning ska lastbilen komma "
           "till dem?",
           {}},
          {"Bommen går ett helt varv på 13 sekunder. Kör fram till en bit före bommen och se på "
           "tidslinjen var lastbilen kommer till bommens band. Ett rött streck betyder att den "
           "kom när bommen var stängd: lägg en Pausa före bommen och prova längre eller kortare.",
           {}},
          {"Börja med ",
           {"Kör framåt(300)", "Sväng vänster(60)", "Kör framåt(130)", "Sväng vänster(75)",
            "Kör framåt(500)", "Sväng höger(75)", "Kör framåt(350)"},
           ". Timmerplatsen ligger i mitten av ön."}}},
        // Track 10: two barriers.
        {{{"Här finns två bommar och en timmerplats. Hitta dem alla på bilden och bestäm vägen "
           "till MÅL innan du skriver något.",
           {}},
          {"Varje bom har sitt eget band på tidslinjen. Kör en rad i taget och se var lastbilen "
           "når varje bom. En Pausa före den första bommen flyttar också när lastbilen kommer "
           "till den andra, så ordna den första bommen först.",
           {}},
          {"Börja med ",
           {"Sväng höger(45)", "Kör framåt(530)", "Sväng vänster(15)", "Kör framåt(420)",
            "Sväng höger(105)", "Kör framåt(600)"},
           ". Mät sedan vidare med linjalen."}}},
    }};
    return ladders;
}

} // namespace

QList<Rung> ladder(int track)
{
    // Checked before the index is formed: 0 would otherwise wrap to a huge size_t, and 11 would
    // read past the end. Both give an empty list, while 10 reaches index 9. The cast keeps the
    // comparison signed.
    if (track < 1 || track > int(all().size()))
        return {};
    QList<Rung> rungs;
    // Keeps the table's order, mildest hint first; the rungs are put together anew on each call
    // and belong to the caller.
    for (const Text &t : all()[size_t(track - 1)])
        rungs.append(rungOf(t));
    return rungs;
}

QStringList texts(int track)
{
    QStringList out;
    // Going through ladder gives the same sentences as the rungs hold, and an empty list for a
    // number outside 1 to 10. The temporary list lives until the loop ends, so the reference stays
    // valid.
    for (const Rung &rung : ladder(track))
        out.append(rung.text);
    return out;
}

} // namespace builtinhints
