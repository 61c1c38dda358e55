/*
 * Builds the Swedish sentences shown when a course file is refused. Apart from quoted(), the
 * public functions all go through refused(), which gives them their common opening. Size, count
 * and version figures are read from the constants of coursefile and course, so those sentences
 * follow a changed limit by themselves.
 */
#include "core/course/coursetexts.h"

#include "core/course/course.h"
#include "core/course/coursefile.h"

namespace coursetexts {

using namespace Qt::StringLiterals;

namespace {

// The division drops any remainder: 1572864 bytes (1.5 MB) reads "1", and less than one megabyte
// reads "0". Only limits of whole megabytes are shown exactly.
QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

// Only 1 takes the singular, so 0 reads "0 stjärnor".
QString stars(int n)
{
    return n == 1 ? u"1 stjärna"_s : u"%1 stjärnor"_s.arg(n);
}

const QString &json()
{
    return coursefile::jsonName;
}

} // namespace

// `why` is added as it stands, so it must read on from the colon and bring its own full stop.
QString refused(const QString &why)
{
    return u"Kursfilen kunde inte läsas: "_s + why;
}

// Nothing is escaped: a quotation mark inside the text stays as it is.
QString quoted(const QString &text)
{
    return u"\""_s + text + u"\""_s;
}

QString fileTooLarge()
{
    return refused(u"den är större än %1 MB."_s.arg(megabytes(coursefile::maxFileBytes)));
}

QString emptyFile()
{
    return refused(u"den är tom."_s);
}

QString notZip()
{
    return refused(u"den är ingen zip-fil, eller så är den avkortad."_s);
}

QString damagedZip()
{
    return refused(u"zip-arkivet i den är skadat."_s);
}

// The name is filled in before refused() adds the opening by plain joining, so a "%1" within a
// name is not taken for a marker.
QString outwardMember(const QString &name)
{
    return refused(u"den innehåller delen %1, vars namn pekar ut ur arkivet."_s.arg(quoted(name)));
}

QString twoMembersOfOneName(const QString &name)
{
    return refused(u"den innehåller två delar som båda heter %1."_s.arg(quoted(name)));
}

QString damagedMember(const QString &name)
{
    return refused(u"delen %1 är skadad och kunde inte packas upp."_s.arg(quoted(name)));
}

QString missingMember(const QString &name)
{
    return refused(u"delen %1 saknas i den."_s.arg(quoted(name)));
}

// Both values go in through one arg() call. With two chained calls, a member named "a%2.kvbana"
// would have the megabytes put into its name.
QString memberTooLarge(const QString &name)
{
    return refused(u"delen %1 blir större än %2 MB uppackad."_s.arg(
        quoted(name), megabytes(coursefile::maxMemberBytes)));
}

// The unpacked tracks together are measured against maxFileBytes, the same figure that
// fileTooLarge() gives for the file itself.
QString membersTooLarge()
{
    return refused(u"banorna i den blir tillsammans större än %1 MB uppackade."_s.arg(
        megabytes(coursefile::maxFileBytes)));
}

QString jsonTooLarge()
{
    return refused(u"%1 är större än %2 MB."_s.arg(json(), megabytes(coursefile::maxJsonBytes)));
}

// The first arg() fills %1 and the second the lowest marker left, %2. The offset is printed as
// received, with nothing added.
QString badJson(int offset)
{
    return refused(
        u"%1 är ingen giltig JSON (felet står vid tecken %2)."_s.arg(json()).arg(offset));
}

QString notAnObject()
{
    return refused(u"%1 innehåller inget JSON-objekt."_s.arg(json()));
}

// The markers stand for the key, the JSON member and the value the key must have, in that order.
QString notACourse()
{
    return refused(u"den är ingen Kurvlekkurs (%1 i %2 ska vara %3)."_s.arg(
        quoted(u"format"_s), json(), quoted(coursefile::formatName)));
}

// The two literals are joined before the _s suffix applies, so both markers belong to one string;
// the file's version fills %1 and the version this program reads fills %2.
QString newerVersion(int fileVersion)
{
    return refused(u"den är gjord av en nyare Kurvlek (filversion %1; den här Kurvlek läser "
                   u"filversion %2)."_s.arg(fileVersion)
                       .arg(coursefile::version));
}

QString noSuchVersion(int fileVersion)
{
    return refused(u"filversionen %1 finns inte."_s.arg(fileVersion));
}

QString missingKey(const QString &path)
{
    return refused(u"nyckeln %1 saknas i %2."_s.arg(quoted(path), json()));
}

QString unknownKey(const QString &path)
{
    return refused(u"nyckeln %1 i %2 är okänd."_s.arg(quoted(path), json()));
}

// `what` follows "ska vara" without quotation marks, so it must be a phrase in Swedish with no
// full stop.
QString wrongType(const QString &path, const QString &what)
{
    return refused(u"%1 i %2 ska vara %3."_s.arg(quoted(path), json(), what));
}

QString badId()
{
    return refused(
        u"%1 i %2 ska vara 32 hexadecimala siffror (0–9, a–f)."_s.arg(quoted(u"id"_s), json()));
}

QString noName()
{
    return refused(u"kursen har inget namn."_s);
}

// The path goes in before the limit in a chained call, so it must hold no marker such as %2 of its
// own.
QString textTooLong(const QString &path)
{
    return refused(
        u"texten i %1 är längre än %2 tecken."_s.arg(quoted(path)).arg(coursefile::maxTextLength));
}

QString noTracks()
{
    return refused(u"kursen har inga banor."_s);
}

QString tooManyTracks(qsizetype count)
{
    return refused(
        u"kursen har %1 banor, men högst %2 är tillåtna."_s.arg(count).arg(course::maxTracks));
}

QString builtinOrMember(const QString &path)
{
    return refused(u"%1 i %2 ska ha antingen %3 eller %4."_s.arg(
        quoted(path), json(), quoted(u"builtin"_s), quoted(u"member"_s)));
}

// The range 1 to 10 is written out in the sentence and does not follow Workspace::trackCount;
// change it by hand if the number of built-in tracks changes.
QString noSuchBuiltin(const QString &path, int number)
{
    return refused(u"den inbyggda banan %1 i %2 finns inte (de är 1 till 10)."_s.arg(number).arg(
        quoted(path)));
}

QString badMemberName(const QString &path, const QString &name)
{
    return refused(u"namnet %1 i %2 ska vara ett filnamn som slutar på .kvbana."_s.arg(
        quoted(name), quoted(path)));
}

// The accepted forms are spelled out in the sentence, so a new unlock rule needs a new wording
// here.
QString badUnlock(const QString &path)
{
    return refused(u"%1 i %2 ska vara \"open\", \"previous\" eller {\"stars\": N}."_s.arg(
        quoted(path), json()));
}

QString tooFewStars(const QString &path)
{
    return refused(u"%1 i %2 ska vara minst 1."_s.arg(quoted(path), json()));
}

// A parameter named `stars`, as in the header, would hide the helper stars() called here. With
// wanted 7 and most 6 the sentence says "7 stjärnor" and "högst 6 stjärnor".
QString tooManyStars(const QString &path, int wanted, int most)
{
    return refused(u"%1 kräver %2, men banorna före den ger högst %3."_s.arg(
        quoted(path), stars(wanted), stars(most)));
}

QString badDate(const QString &path, const QString &text)
{
    return refused(
        u"%1 i %2 är inget datum på formen ÅÅÅÅ-MM-DD."_s.arg(quoted(text), quoted(path)));
}

// `path` is the entry complained about and `earlier` the one it repeats; swapping them would turn
// the sentence round.
QString sameTrackTwice(const QString &path, const QString &earlier)
{
    return refused(u"%1 är samma bana som %2; en bana kan bara stå en gång i en kurs."_s.arg(
        quoted(path), quoted(earlier)));
}

// `why` ends the sentence after the colon, so it must bring its own full stop.
QString memberNotATrack(const QString &name, const QString &why)
{
    return refused(u"delen %1 är ingen giltig bana: %2"_s.arg(quoted(name), why));
}

QString memberIsDraft(const QString &name)
{
    return refused(
        u"delen %1 är ett utkast; bara färdiga banor kan ingå i en kurs."_s.arg(quoted(name)));
}

} // namespace coursetexts
