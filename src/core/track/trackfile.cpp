/*
 * Reads a track file, a zip archive of a JSON description and two pictures, into a TrackData,
 * writes one back, and computes a track's identity. read() goes from cheap to costly: archive,
 * description, picture headers, values against the picture's size, and only then the pixels. Each
 * step gives its result or a finished Swedish sentence, and the first sentence ends the reading.
 * write() stores what describe() requires and adds the later keys only when they say something.
 * versionOf() hashes a track's content and idOf() falls back on it for a track without an id.
 */
#include "core/track/trackfile.h"

#include "core/files/randomid.h"
#include "core/track/ziparchive.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QtEndian>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

namespace trackfile {

namespace {

using namespace Qt::StringLiterals;

// These three names are used only in writing. read() takes the names from the keys "picture" and
// "mask", so an archive that names its members otherwise opens as well.
const QString pngMember = u"bild.png"_s;
const QString jpegMember = u"bild.jpg"_s;
const QString maskMember = u"mask.png"_s;

// ---- The texts: one sentence each, all beginning alike so the user knows what failed.

QString refused(const QString &why)
{
    return u"Banfilen kunde inte läsas: "_s + why;
}

QString quoted(const QString &text)
{
    return u"\""_s + text + u"\""_s;
}

QString megabytes(qint64 bytes)
{
    // Divides whole numbers and so rounds down: a limit that is not a whole number of MB would be
    // shown smaller than it is.
    return QString::number(bytes / (1024 * 1024));
}

QString fileTooLarge()
{
    return refused(u"den är större än %1 MB."_s.arg(megabytes(maxFileBytes)));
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

QString outwardMember(const QString &name)
{
    return refused(u"den innehåller delen %1, vars namn pekar ut ur arkivet."_s.arg(quoted(name)));
}

QString memberTooLarge(const QString &name)
{
    return refused(
        u"delen %1 blir större än %2 MB uppackad."_s.arg(quoted(name), megabytes(maxFileBytes)));
}

QString twoMembers(const QString &name)
{
    return refused(u"den innehåller två delar med namnet %1."_s.arg(quoted(name)));
}

QString missingMember(const QString &name)
{
    return refused(u"delen %1 saknas i den."_s.arg(quoted(name)));
}

QString damagedMember(const QString &name)
{
    return refused(u"delen %1 är skadad och kunde inte packas upp."_s.arg(quoted(name)));
}

QString jsonTooLarge()
{
    return refused(u"%1 är större än %2 MB."_s.arg(jsonName, megabytes(maxJsonBytes)));
}

QString badJson(int offset)
{
    return refused(
        u"%1 är ingen giltig JSON (felet står vid tecken %2)."_s.arg(jsonName).arg(offset));
}

QString notAnObject()
{
    return refused(u"%1 innehåller inget JSON-objekt."_s.arg(jsonName));
}

QString notATrack()
{
    return refused(u"den är ingen Kurvlekbana (%1 i %2 ska vara %3)."_s.arg(
        quoted(u"format"_s), jsonName, quoted(formatName)));
}

QString newerVersion(int fileVersion)
{
    return refused(u"den är gjord av en nyare Kurvlek (filversion %1; den här Kurvlek läser "
                   u"filversion %2)."_s.arg(fileVersion)
                       .arg(version));
}

QString noSuchVersion(int fileVersion)
{
    return refused(u"filversionen %1 finns inte."_s.arg(fileVersion));
}

QString missingKey(const QString &path)
{
    return refused(u"nyckeln %1 saknas i %2."_s.arg(quoted(path), jsonName));
}

QString wrongType(const QString &path, const QString &what)
{
    return refused(u"%1 i %2 ska vara %3."_s.arg(quoted(path), jsonName, what));
}

QString noName()
{
    return refused(u"banan har inget namn."_s);
}

QString textTooLong(const QString &path)
{
    return refused(u"texten i %1 är längre än %2 tecken."_s.arg(quoted(path)).arg(maxTextLength));
}

QString sampleLineTooLong(int line)
{
    return refused(
        u"rad %1 av exempellösningen är längre än %2 tecken."_s.arg(line).arg(maxTextLength));
}

QString sampleLineBreak(int line)
{
    return refused(u"rad %1 av exempellösningen innehåller en radbrytning."_s.arg(line));
}

QString tooManySampleLines(qsizetype lines)
{
    return refused(u"exempellösningen har %1 rader, men högst %2 är tillåtna."_s.arg(lines).arg(
        maxSampleLines));
}

QString badHeading(int heading)
{
    return refused(u"startriktningen %1 är ingen multipel av 15 från 0 till 345."_s.arg(heading));
}

QString badGold(int gold)
{
    return refused(u"guldgränsen %1 ligger inte mellan 1 och %2."_s.arg(gold).arg(maxGold));
}

QString tooManyHints(qsizetype count)
{
    return refused(
        u"den har %1 ledtrådar, men en bana kan ha högst %2."_s.arg(count).arg(maxHints));
}

QString badHintAfter(int runs)
{
    return refused(u"antalet misslyckade körningar före första ledtråden (\"hintAfter\") är %1, "
                   u"men ska ligga mellan %2 och %3."_s.arg(runs)
                       .arg(minHintAfter)
                       .arg(maxHintAfter));
}

QString badId(const QString &id)
{
    // The identity has no length check of its own before this, so only its first 40 characters are
    // quoted. One that is a few digits too long still shows whole.
    return refused(u"identiteten %1 är inte 32 hexadecimala siffror."_s.arg(quoted(id.left(40))));
}

QString tooManyBarriers(qsizetype count)
{
    return refused(
        u"den har %1 bommar, men en bana kan ha högst %2."_s.arg(count).arg(maxBarriers));
}

// `barrier` counts from 1, as the user does; callers pass the list index plus one. The highest
// phase shown is phaseCount - 1, as phases start at 0.
QString badPhase(int barrier, int phase)
{
    return refused(
        u"fasen %1 för bom %2 ligger inte mellan 0 och %3."_s.arg(phase).arg(barrier).arg(
            phaseCount - 1));
}

QString outwardName(const QString &key, const QString &name)
{
    return refused(u"namnet %1 i %2 pekar ut ur arkivet."_s.arg(quoted(name), quoted(key)));
}

QString notPngOrJpeg(const QString &name)
{
    return refused(u"bilden %1 är varken PNG eller JPEG."_s.arg(quoted(name)));
}

QString maskNotPng(const QString &name)
{
    return refused(u"masken %1 är ingen PNG-bild."_s.arg(quoted(name)));
}

QString undecodable(const QString &which, const QString &name)
{
    return refused(u"%1 %2 kunde inte avkodas."_s.arg(which, quoted(name)));
}

QString pictureTooLarge(const QString &name, QSize size)
{
    return refused(
        u"bilden %1 är %2 × %3 bildpunkter, men högst %4 × %4 är tillåtet."_s.arg(quoted(name))
            .arg(size.width())
            .arg(size.height())
            .arg(maxSide));
}

QString pictureExcess(const QString &name, const QString &excess)
{
    return refused(u"bilden %1 %2."_s.arg(quoted(name), excess));
}

QString maskSizeDiffers(const QString &name, QSize mask, QSize picture)
{
    return refused(u"masken %1 är %2 × %3 bildpunkter men bilden %4 × %5; de ska vara lika "
                   u"stora."_s.arg(quoted(name))
                       .arg(mask.width())
                       .arg(mask.height())
                       .arg(picture.width())
                       .arg(picture.height()));
}

QString startOutside(QPoint start, QSize picture)
{
    return refused(
        u"startpunkten (%1, %2) ligger utanför bilden, som är %3 × %4 bildpunkter."_s.arg(start.x())
            .arg(start.y())
            .arg(picture.width())
            .arg(picture.height()));
}

QString barrierOutside(int barrier, QPoint corner, QSize picture)
{
    return refused(
        u"bom %1 vid (%2, %3) ligger utanför bilden, som är %4 × %5 bildpunkter."_s.arg(barrier)
            .arg(corner.x())
            .arg(corner.y())
            .arg(picture.width())
            .arg(picture.height()));
}

// ---- The archive, on the bytes in memory.

using ziparchive::Opened;
using ziparchive::pointsOutward;

QString sentence(const ziparchive::Problem &problem)
{
    using Kind = ziparchive::Problem::Kind;
    // There is no default label, so a compiler can warn when a kind is added without a sentence.
    // The return after the switch covers a value outside the cases.
    switch (problem.kind) {
    case Kind::NotZip:
        return notZip();
    case Kind::Damaged:
        return damagedZip();
    case Kind::OutwardName:
        return outwardMember(problem.member);
    case Kind::TwoOfOneName:
        // Zip tools differ in which of two members of one name they take, so another program
        // could show a track other than the one this one reads.
        return twoMembers(problem.member);
    case Kind::MemberDamaged:
        return damagedMember(problem.member);
    }
    return damagedZip();
}

// Opens the archive and refuses it when some member is too large, even one that the description
// never names, before any member is unpacked.
std::variant<Opened, QString> openArchive(const QByteArray &bytes)
{
    auto opened = ziparchive::open(bytes);
    if (const auto *problem = std::get_if<ziparchive::Problem>(&opened))
        return sentence(*problem);
    Opened &archive = std::get<Opened>(opened);
    // The first member in the archive's order that is larger than a whole track file may be.
    std::optional<std::pair<quint64, QString>> tooLarge;
    // The container's own order need not be the archive's, so the lowest index decides which
    // member is named. With members 2 and 5 both too large, the sentence is about 2 whichever is
    // met first.
    for (auto it = archive.members.cbegin(); it != archive.members.cend(); ++it)
        if (it->size > maxFileBytes && (!tooLarge || it->index < tooLarge->first))
            tooLarge = std::pair{it->index, it.key()};
    if (tooLarge)
        return memberTooLarge(tooLarge->second);
    // `archive` is a reference into `opened`, so without the move the whole archive would be
    // copied into the result.
    return std::move(archive);
}

std::variant<QByteArray, QString> readMember(const Opened &archive, const QString &name,
                                             ziparchive::Entry entry)
{
    auto bytes = ziparchive::read(archive, name, entry);
    if (const auto *problem = std::get_if<ziparchive::Problem>(&bytes))
        return sentence(*problem);
    return std::get<QByteArray>(std::move(bytes));
}

// ---- bana.json, with its keys and types checked one by one.

/// Takes typed values out of the description; the first missing key or wrong type is kept.
class Keys
{
public:
    // Empty as long as all is well. Once it is set, each getter returns an empty or zero value and
    // leaves the text alone, so a caller may take many keys in a row and check once, but must
    // check before it trusts the values.
    QString problem;

    QString text(const QJsonObject &object, const QString &key, const QString &path)
    {
        const QJsonValue v = value(object, key, path);
        // The problem is tested again because value() may just have set it: a missing key must not
        // be reported as one of the wrong type.
        if (!problem.isEmpty() || v.isString())
            return v.toString();
        problem = wrongType(path, u"en text"_s);
        return {};
    }

    int integer(const QJsonObject &object, const QString &key, const QString &path)
    {
        return integer(value(object, key, path), path);
    }

    int integer(const QJsonValue &v, const QString &path)
    {
        if (!problem.isEmpty())
            return 0;
        // JSON has only one kind of number, so a whole number is recognised by its value: 12.0
        // passes, 12.5 does not. The range is tested before the conversion because turning a
        // double such as 3e9 into an int that cannot hold it is undefined. The default 0.5 is
        // never whole, so a value of another type fails too.
        const double d = v.toDouble(0.5);
        if (v.isDouble() && std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return int(d);
        problem = wrongType(path, u"ett heltal"_s);
        return 0;
    }

    bool boolean(const QJsonObject &object, const QString &key, const QString &path)
    {
        const QJsonValue v = value(object, key, path);
        if (!problem.isEmpty() || v.isBool())
            return v.toBool();
        problem = wrongType(path, u"true eller false"_s);
        return false;
    }

    QJsonObject object(const QJsonValue &v, const QString &path)
    {
        if (!problem.isEmpty() || v.isObject())
            return v.toObject();
        problem = wrongType(path, u"ett objekt"_s);
        return {};
    }

    QJsonArray list(const QJsonObject &object, const QString &key, const QString &path)
    {
        const QJsonValue v = value(object, key, path);
        if (!problem.isEmpty() || v.isArray())
            return v.toArray();
        problem = wrongType(path, u"en lista"_s);
        return {};
    }

    // Every lookup by key ends here. `key` is what is looked up in `object`, while `path` is only
    // for the sentence: key "x" of the start is reported as "start.x".
    QJsonValue value(const QJsonObject &object, const QString &key, const QString &path)
    {
        if (!problem.isEmpty())
            return {};
        const auto it = object.constFind(key);
        if (it == object.constEnd()) {
            problem = missingKey(path);
            return {};
        }
        return *it;
    }
};

/// Everything of the description but the pictures, with the members the pictures are in.
struct Description
{
    TrackData track;
    QString picture;
    QString mask;
};

// Checks in stages, each relying on the one before: valid JSON, format and version, presence and
// type of the keys, length of the lists, their elements, and last the ranges of the values. What
// depends on the pictures, such as whether the start lies inside, is left to read().
std::variant<Description, QString> describe(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return badJson(error.offset);
    if (!document.isObject())
        return notAnObject();
    const QJsonObject root = document.object();

    // The format and version first: a newer file may say anything else in another way.
    Keys keys;
    const QString format = keys.text(root, u"format"_s, u"format"_s);
    if (!keys.problem.isEmpty())
        return keys.problem;
    if (format != formatName)
        return notATrack();
    const int fileVersion = keys.integer(root, u"version"_s, u"version"_s);
    if (!keys.problem.isEmpty())
        return keys.problem;
    if (fileVersion > version)
        return newerVersion(fileVersion);
    if (fileVersion < 1)
        return noSuchVersion(fileVersion);

    Description d;
    TrackData &t = d.track;
    t.name = keys.text(root, u"name"_s, u"name"_s);
    t.author = keys.text(root, u"author"_s, u"author"_s);
    t.task = keys.text(root, u"task"_s, u"task"_s);
    // Kept aside and not in the track, because it counts only when there is no "hints". The key is
    // required and its length checked in either case.
    QString hint = keys.text(root, u"hint"_s, u"hint"_s);
    // The ladder and when it is offered came later: an older file's one hint is its first rung.
    QJsonArray hints;
    // The key's presence decides, not its content: a file with an empty "hints" list has no hints,
    // even if its "hint" holds a text.
    const bool ladder = root.contains(u"hints"_s);
    if (keys.problem.isEmpty() && ladder)
        hints = keys.list(root, u"hints"_s, u"hints"_s);
    // Without the key the value that TrackData starts with stands, and it goes through the same
    // range check below.
    if (keys.problem.isEmpty() && root.contains(u"hintAfter"_s))
        t.hintAfter = keys.integer(root, u"hintAfter"_s, u"hintAfter"_s);
    // Added to version 1 later: a file without them was written before tracks had an identity
    // of their own, or was saved finished.
    if (keys.problem.isEmpty() && root.contains(u"id"_s))
        t.id = keys.text(root, u"id"_s, u"id"_s);
    if (keys.problem.isEmpty() && root.contains(u"draft"_s))
        t.draft = keys.boolean(root, u"draft"_s, u"draft"_s);
    d.picture = keys.text(root, u"picture"_s, u"picture"_s);
    d.mask = keys.text(root, u"mask"_s, u"mask"_s);
    // When "start" is missing, object() gives an empty object and the three calls below return 0
    // without looking, so the sentence names "start" and not "start.x".
    const QJsonObject start = keys.object(keys.value(root, u"start"_s, u"start"_s), u"start"_s);
    t.start.setX(keys.integer(start, u"x"_s, u"start.x"_s));
    t.start.setY(keys.integer(start, u"y"_s, u"start.y"_s));
    t.startDir = keys.integer(start, u"heading"_s, u"start.heading"_s);
    t.gold = keys.integer(root, u"gold"_s, u"gold"_s);
    t.getLog = keys.boolean(root, u"log"_s, u"log"_s);
    const QJsonArray barriers = keys.list(root, u"barriers"_s, u"barriers"_s);
    const QJsonArray sample = keys.list(root, u"sample"_s, u"sample"_s);
    // The values above may be the zeros and empty texts of a failed lookup, so nothing may be
    // judged by them before this check.
    if (!keys.problem.isEmpty())
        return keys.problem;

    // Counts before the elements are looked at: a list of a million lines is not walked.
    if (barriers.size() > maxBarriers)
        return tooManyBarriers(barriers.size());
    if (sample.size() > maxSampleLines)
        return tooManySampleLines(sample.size());
    for (qsizetype i = 0; i < barriers.size(); ++i) {
        // The path counts from 0 as JSON lists do, giving "barriers[0].x", while the sentences on
        // phase and place call the same barrier number 1.
        const QString path = u"barriers[%1]"_s.arg(i);
        const QJsonObject b = keys.object(barriers[i], path);
        TrackBarrier barrier;
        barrier.corner.setX(keys.integer(b, u"x"_s, path + u".x"_s));
        barrier.corner.setY(keys.integer(b, u"y"_s, path + u".y"_s));
        barrier.phase = keys.integer(b, u"phase"_s, path + u".phase"_s);
        // Added to version 1 later: a barrier without it is not turned.
        if (keys.problem.isEmpty() && b.contains(u"turned"_s))
            barrier.turned = keys.boolean(b, u"turned"_s, path + u".turned"_s);
        // Appended even when a key was wrong. The text waits in keys.problem until the lists have
        // been walked, and then the whole description is dropped.
        t.barriers.append(barrier);
    }
    // Blank hints count here, as they are removed only afterwards by ladderOf().
    if (hints.size() > maxHints)
        return tooManyHints(hints.size());
    QStringList rungs;
    for (qsizetype i = 0; i < hints.size(); ++i) {
        if (!hints[i].isString())
            return wrongType(u"hints[%1]"_s.arg(i), u"en text"_s);
        if (characterCount(hints[i].toString()) > maxTextLength)
            return textTooLong(u"hints[%1]"_s.arg(i));
        rungs.append(hints[i].toString());
    }
    t.hints = ladderOf(rungs);
    // Only the type is checked here; length and line breaks are checked further down, once the
    // required keys are known to be good.
    for (qsizetype i = 0; i < sample.size(); ++i) {
        if (!sample[i].isString())
            return wrongType(u"sample[%1]"_s.arg(i), u"en text"_s);
        t.sample.append(sample[i].toString());
    }
    if (!keys.problem.isEmpty())
        return keys.problem;

    // Trimmed for the test only: a name of nothing but spaces is refused, while spaces around a
    // real name are kept.
    if (t.name.trimmed().isEmpty())
        return noName();
    // Asks for the key and not for a text in t.id, so a file that does give an identity must give
    // a valid one, and a file without the key is accepted.
    if (root.contains(u"id"_s) && !randomid::isValid(t.id))
        return badId(t.id);
    // Pointers, so that the texts are not copied into the list. The limit counts characters by
    // characterCount(), not UTF-16 units.
    for (const auto &[key, text] :
         {std::pair{u"name"_s, &t.name}, std::pair{u"author"_s, &t.author},
          std::pair{u"task"_s, &t.task}, std::pair{u"hint"_s, &hint}})
        if (characterCount(*text) > maxTextLength)
            return textTooLong(key);
    // Through ladderOf() a blank "hint" becomes an empty ladder and not one empty hint.
    if (!ladder)
        t.hints = ladderOf({hint});
    if (t.hintAfter < minHintAfter || t.hintAfter > maxHintAfter)
        return badHintAfter(t.hintAfter);
    for (qsizetype i = 0; i < t.sample.size(); ++i) {
        if (characterCount(t.sample[i]) > maxTextLength)
            return sampleLineTooLong(int(i) + 1);
        // Each element stands for one line. A break inside one would carry more lines than the
        // count checked against maxSampleLines.
        if (t.sample[i].contains(u'\n') || t.sample[i].contains(u'\r'))
            return sampleLineBreak(int(i) + 1);
    }
    // All three tests are needed: -15 and 360 are multiples of 15 but out of range, and 350 is in
    // no way too large for a turn but leaves 5. The highest allowed is 23 × 15 = 345.
    if (t.startDir < 0 || t.startDir > 345 || t.startDir % 15 != 0)
        return badHeading(t.startDir);
    if (t.gold < 1 || t.gold > maxGold)
        return badGold(t.gold);
    for (qsizetype i = 0; i < t.barriers.size(); ++i)
        if (t.barriers[i].phase < 0 || t.barriers[i].phase >= phaseCount)
            return badPhase(int(i) + 1, t.barriers[i].phase);
    if (pointsOutward(d.picture))
        return outwardName(u"picture"_s, d.picture);
    if (pointsOutward(d.mask))
        return outwardName(u"mask"_s, d.mask);
    return d;
}

// ---- The pictures: the header looked at before the pixels.

enum class Kind
{
    Png,
    Jpeg,
    Other
};

// Goes by the first bytes and never by the member's name, so a JPEG stored as "bild.png" is read
// as the JPEG it is. Bytes too short for either signature give Other.
Kind kindOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return Kind::Png;
    if (bytes.startsWith("\xff\xd8\xff"))
        return Kind::Jpeg;
    return Kind::Other;
}

/// A reader of PNG or JPEG only, on bytes that must outlive it.
struct Picture
{
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QImageReader> reader;
    QSize size; ///< as the header declares it; invalid when it cannot be read
};

// Reads no more than the size. The reader stays open in the result, so that decode() can go on
// from it once read() has accepted the size.
Picture header(const QByteArray &bytes, Kind kind)
{
    Picture p;
    p.buffer = std::make_unique<QBuffer>();
    p.buffer->setData(bytes);
    p.buffer->open(QIODevice::ReadOnly);
    p.reader = std::make_unique<QImageReader>(p.buffer.get(), kind == Kind::Png ? "png" : "jpeg");
    // The format has been settled by kindOf(). With detection on, Qt could choose another decoder
    // from the content than the one whose checks were made.
    p.reader->setAutoDetectImageFormat(false);
    p.size = p.reader->size();
    return p;
}

/// The decoded picture, or a null image when it does not decode to the size its header gave.
QImage decode(Picture &p)
{
    QImage image = p.reader->read();
    // A failed read gives a null image of size 0 × 0. read() lets no empty size through to here,
    // so this one comparison catches failure as well as a picture that differs from its header.
    if (image.size() != p.size)
        return {};
    return image;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// ---- Writing.

using ziparchive::Member;

// ---- The identity.

/// BLAKE2b-256 over the parts of a track, each in a form that depends on nothing but its
/// values: numbers in decimal, pixels as their RGB32 colours in little-endian order.
class Hash
{
public:
    void add(QByteArrayView bytes) { hash_.addData(bytes); }

    void number(qint64 n)
    {
        // The semicolon keeps neighbouring numbers apart: 1 and 23 give "1;23;" and 12 and 3 give
        // "12;3;", where bare digits would give "123" for both.
        add(QByteArray::number(n));
        add(QByteArrayView(";"));
    }

    /// Every pixel: the picture of a track is a photograph or a drawing, with few runs.
    void pixels(const QImage &image)
    {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        // The size goes first, since a picture of 2 × 3 and one of 3 × 2 can have the same row of
        // pixels.
        number(rgb.width());
        number(rgb.height());
        QByteArray line(qsizetype(rgb.width()) * 4, Qt::Uninitialized);
        for (int y = 0; y < rgb.height(); ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                qToLittleEndian(in[x], line.data() + 4 * x);
            add(line);
        }
    }

    /// Each line of pixels as its runs of one colour (colour, length), never across lines: a
    /// mask is a few areas of one colour each, so this is a small fraction of its pixels and
    /// gives the same value whatever format the mask was decoded to.
    void runs(const QImage &image)
    {
        number(image.width());
        number(image.height());
        // Both ways must feed the hash the very same bytes for the same colours, so a change to
        // one needs the same change in the other. The indexed way spares converting the whole mask
        // to four bytes a pixel.
        if (image.format() == QImage::Format_Indexed8)
            indexedRuns(image);
        else
            colourRuns(image.convertToFormat(QImage::Format_RGB32));
        // Empties the buffer into the hash before the caller adds anything more. Left out, the
        // numbers that versionOf() adds next would be hashed ahead of the last runs and the value
        // would change.
        flush();
    }

    // The digest is 256 bits, so the text is 64 hexadecimal digits.
    QString hex()
    {
        flush();
        return QString::fromLatin1(hash_.result().toHex());
    }

private:
    void run(QRgb colour, int length)
    {
        // Four bytes of colour and four of length, both little-endian: ten white pixels are FF FF
        // FF FF 0A 00 00 00.
        char bytes[8];
        qToLittleEndian(colour, bytes);
        qToLittleEndian(quint32(length), bytes + 4);
        runs_.append(bytes, sizeof bytes);
        // Gathered so that the hash is not called for every eight bytes. Where the stream is cut
        // does not affect the digest, so this size can be changed freely.
        if (runs_.size() >= 64 * 1024)
            flush();
    }

    void flush()
    {
        add(runs_);
        runs_.clear();
    }

    void indexedRuns(const QImage &image)
    {
        // The colour of every index as Qt gives it in RGB32, indices past the table included.
        QImage indices(256, 1, QImage::Format_Indexed8);
        indices.setColorTable(image.colorTable());
        for (int i = 0; i < 256; ++i)
            indices.scanLine(0)[i] = uchar(i);
        const QImage colours = indices.convertToFormat(QImage::Format_RGB32);
        const auto *colourOf = reinterpret_cast<const QRgb *>(colours.constScanLine(0));

        const int width = image.width();
        // A width of 0 must skip the lines altogether, because line[0] is read before the inner
        // loop.
        for (int y = 0; width > 0 && y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            QRgb colour = colourOf[line[0]];
            int start = 0;
            // Invariant: the pixels from `start` up to x all have the colour `colour`. The eight
            // bytes at x are compared with the eight at x - 1; when they are equal, each pixel
            // equals the one before it, so all eight continue the run. With fewer than eight left,
            // the pixels are taken one at a time.
            for (int x = 1; x < width; ++x) {
                // Eight pixels at a time while they are the same as the ones before them.
                while (x + 8 <= width &&
                       qFromUnaligned<quint64>(line + x) == qFromUnaligned<quint64>(line + x - 1))
                    x += 8;
                // The jumps of eight can end exactly at the line's end, where line[x] would lie
                // outside it.
                if (x == width)
                    break;
                // Two indices can stand for one colour. If 3 and 7 are both black, going from 3 to
                // 7 does not end the run, just as colourRuns() would see one black run.
                if (line[x] == line[x - 1] || colourOf[line[x]] == colour)
                    continue;
                run(colour, x - start);
                colour = colourOf[line[x]];
                start = x;
            }
            // The last run of a line is closed here, as the loop only writes a run when a new
            // colour begins. The next line starts afresh, even in the same colour.
            run(colour, width - start);
        }
    }

    void colourRuns(const QImage &rgb)
    {
        // RGB32 has no alpha: its top byte is not part of the colour.
        const int width = rgb.width();
        for (int y = 0; width > 0 && y < rgb.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            int start = 0;
            for (int x = 1; x < width; ++x) {
                if (((line[x] ^ line[start]) & 0xffffff) == 0)
                    continue;
                // The top byte is set to FF so that the run gets the same bytes as from
                // indexedRuns(), whatever the image held there.
                run(line[start] | 0xff000000, x - start);
                start = x;
            }
            run(line[start] | 0xff000000, width - start);
        }
    }

    QCryptographicHash hash_{QCryptographicHash::Blake2b_256};
    // Runs met but not yet hashed. Must be empty whenever add() or number() is called, or the
    // order of the stream breaks.
    QByteArray runs_;
};

} // namespace

qsizetype characterCount(QStringView text)
{
    // QStringView counts UTF-16 units, and a character beyond U+FFFF takes two, a high surrogate
    // followed by a low one. The letter "a" and an emoji of that kind are 3 units with 1 pair, so
    // 2 characters. A surrogate without its partner counts as one.
    qsizetype pairs = 0;
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            ++pairs;
    return text.size() - pairs;
}

QString fileTooLargeText()
{
    return fileTooLarge();
}

// With Decode::MaskOnly every check is still made but only the mask's pixels are decoded. Problems
// are reported in the order of the steps, so a file with several faults gives the sentence of the
// first.
std::variant<TrackData, QString> read(const QByteArray &fileBytes, Decode decoded)
{
    if (fileBytes.size() > maxFileBytes)
        return fileTooLarge();
    // libzip takes no bytes at all for an archive of no members.
    if (fileBytes.isEmpty())
        return emptyFile();
    auto opened = openArchive(fileBytes);
    if (auto *problem = std::get_if<QString>(&opened))
        return std::move(*problem);
    const Opened &archive = std::get<Opened>(opened);

    const auto json = archive.members.constFind(jsonName);
    if (json == archive.members.constEnd())
        return missingMember(jsonName);
    // The size that the archive gives is tested before unpacking, so a description over the limit
    // is never unpacked.
    if (json->size > maxJsonBytes)
        return jsonTooLarge();
    auto jsonBytes = readMember(archive, jsonName, *json);
    if (auto *problem = std::get_if<QString>(&jsonBytes))
        return std::move(*problem);
    auto described = describe(std::get<QByteArray>(jsonBytes));
    if (auto *problem = std::get_if<QString>(&described))
        return std::move(*problem);
    Description &d = std::get<Description>(described);

    // Index 0 is the picture and 1 the mask, here and in `names`. Both keys may name the same
    // member, which is then read once for each.
    QByteArray files[2];
    const QString names[2] = {d.picture, d.mask};
    for (int i = 0; i < 2; ++i) {
        const auto entry = archive.members.constFind(names[i]);
        if (entry == archive.members.constEnd())
            return missingMember(names[i]);
        auto bytes = readMember(archive, names[i], *entry);
        if (auto *problem = std::get_if<QString>(&bytes))
            return std::move(*problem);
        files[i] = std::get<QByteArray>(std::move(bytes));
    }

    const Kind pictureKind = kindOf(files[0]);
    if (pictureKind == Kind::Other)
        return notPngOrJpeg(d.picture);
    if (kindOf(files[1]) != Kind::Png)
        return maskNotPng(d.mask);
    Picture picture = header(files[0], pictureKind);
    if (!picture.size.isValid() || picture.size.isEmpty())
        return undecodable(u"bilden"_s, d.picture);
    // Only the header has been read so far. Refusing here keeps the memory for a decoded picture
    // bounded by maxSide on each side.
    if (picture.size.width() > maxSide || picture.size.height() > maxSide)
        return pictureTooLarge(d.picture, picture.size);
    if (pictureKind == Kind::Jpeg)
        if (auto excess = picturereader::jpegExcess(files[0]))
            return pictureExcess(d.picture, *excess);
    // Needs no test of its own against maxSide or for an empty size: the mask must be as large as
    // the picture, which has passed both.
    Picture mask = header(files[1], Kind::Png);
    if (!mask.size.isValid())
        return undecodable(u"masken"_s, d.mask);
    if (mask.size != picture.size)
        return maskSizeDiffers(d.mask, mask.size, picture.size);

    TrackData &t = d.track;
    // Holds the pixels 0 to width - 1 and 0 to height - 1: in a picture 100 wide, x = 99 is inside
    // and x = 100 is not.
    const QRect inside(QPoint(0, 0), picture.size);
    if (!inside.contains(t.start))
        return startOutside(t.start, picture.size);
    for (qsizetype i = 0; i < t.barriers.size(); ++i)
        if (!inside.contains(t.barriers[i].corner))
            return barrierOutside(int(i) + 1, t.barriers[i].corner, picture.size);

    // The picture and its JPEG bytes are not filled in on this path, so write() and versionOf()
    // need a track that was read in full. Damage in the picture's pixels also goes unnoticed.
    if (decoded == Decode::MaskOnly) {
        t.mask = decode(mask);
        if (t.mask.isNull())
            return undecodable(u"masken"_s, d.mask);
        return std::move(t);
    }
    // The picture and the mask decode at the same time: on two cores a track opens in the time
    // of the larger of the two.
    QImage maskImage;
    // The thread uses `mask` and `maskImage` by reference and the picture is decoded from a reader
    // and buffer of its own, so the two share nothing that changes. Until join() this function
    // must neither touch those two nor return.
    std::thread maskDecoding([&mask, &maskImage] { maskImage = decode(mask); });
    t.picture = decode(picture);
    // Comes before the checks on purpose: returning with the thread unjoined would end the program
    // through std::terminate.
    maskDecoding.join();
    if (t.picture.isNull())
        return undecodable(u"bilden"_s, d.picture);
    t.mask = std::move(maskImage);
    if (t.mask.isNull())
        return undecodable(u"masken"_s, d.mask);
    // The file's own bytes are kept because write() can then store them unchanged, and versionOf()
    // hashes them in place of the pixels.
    if (pictureKind == Kind::Jpeg)
        t.pictureJpeg = files[0];
    return std::move(t);
}

QByteArray write(const TrackData &track)
{
    // PNG unless the JPEG kept from reading still decodes to exactly track.picture. Encoding a
    // JPEG anew would change its pixels, so its bytes are reused as they are; a picture that has
    // changed since goes out as PNG, which loses nothing.
    Member picture{pngMember, {}, false};
    if (!track.pictureJpeg.isEmpty() &&
        QImage::fromData(track.pictureJpeg, "JPEG") == track.picture) {
        picture.name = jpegMember;
        picture.bytes = track.pictureJpeg;
    } else {
        picture.bytes = png(track.picture);
    }
    const Member mask{maskMember, png(track.mask), false};

    QJsonArray barriers;
    for (const TrackBarrier &b : track.barriers) {
        QJsonObject barrier{{u"x"_s, b.corner.x()}, {u"y"_s, b.corner.y()}, {u"phase"_s, b.phase}};
        if (b.turned) // only then, so a file without a turned barrier reads as it always did
            barrier.insert(u"turned"_s, true);
        barriers.append(barrier);
    }
    // Holds every key that describe() requires, so they are written even when empty; taking one
    // out would make the file unreadable. "hint" gets the first hint of the ladder, or an empty
    // text when there is none, since value(0) accepts an empty list.
    QJsonObject description{
        {u"format"_s, formatName},
        {u"version"_s, version},
        {u"name"_s, track.name},
        {u"author"_s, track.author},
        {u"task"_s, track.task},
        {u"hint"_s, ladderOf(track.hints).value(0)},
        {u"picture"_s, picture.name},
        {u"mask"_s, mask.name},
        {u"start"_s, QJsonObject{{u"x"_s, track.start.x()},
                                 {u"y"_s, track.start.y()},
                                 {u"heading"_s, track.startDir}}},
        {u"gold"_s, track.gold},
        {u"log"_s, track.getLog},
        {u"barriers"_s, barriers},
        {u"sample"_s, QJsonArray::fromStringList(track.sample)},
    };
    // Only when there is one, so a file written before identities reads back as it was.
    if (!track.id.isEmpty())
        description.insert(u"id"_s, track.id);
    if (track.draft) // a finished track says nothing, as before drafts could be kept
        description.insert(u"draft"_s, true);
    // A track without a ladder and with the usual offer gives the file it gave before.
    if (!track.hints.isEmpty() || track.hintAfter != defaultHintAfter) {
        // The two keys are written together. A track without hints but with another hintAfter
        // therefore gets an empty "hints" list, which describe() reads as no hints.
        description.insert(u"hints"_s, QJsonArray::fromStringList(ladderOf(track.hints)));
        description.insert(u"hintAfter"_s, track.hintAfter);
    }
    const Member json{jsonName, QJsonDocument(description).toJson(QJsonDocument::Indented), true};
    return ziparchive::write({json, picture, mask});
}

// A fingerprint of the track as it is driven. Name, author, task, hints and sample are left out,
// so editing those texts keeps the value. The leading text, the order and the form of each part
// all go into the hash: changing any of them gives every track a new value, and every track
// without an id a new idOf().
QString versionOf(const TrackData &track)
{
    Hash hash;
    hash.add(QByteArrayView("kurvlek-bana-2;"));
    if (!track.pictureJpeg.isEmpty()) {
        // The bytes of the JPEG and not its pixels, so the value does not depend on how a decoder
        // rounds. The same picture kept as PNG gives another value. Whoever replaces track.picture
        // must also clear pictureJpeg, or the value goes on describing the old picture.
        hash.number(track.pictureJpeg.size());
        hash.add(track.pictureJpeg);
    } else {
        hash.pixels(track.picture);
    }
    hash.runs(track.mask);
    for (const int n : {track.start.x(), track.start.y(), track.startDir, track.gold,
                        int(track.getLog), int(track.barriers.size())})
        hash.number(n);
    // The number of barriers was hashed just above, so the end of this list is fixed by the stream
    // itself. Their order counts: the same barriers in another order give another value.
    for (const TrackBarrier &b : track.barriers) {
        hash.number(b.corner.x());
        hash.number(b.corner.y());
        hash.number(b.phase);
    }
    return hash.hex();
}

QStringList ladderOf(const QStringList &texts)
{
    // Drops blank texts and keeps the rest untrimmed and in order, so "", "A", " " becomes just
    // "A". Used in both reading and writing, which makes the first hint of a track that was read a
    // text with something in it.
    QStringList ladder;
    for (const QString &text : texts)
        if (!text.trimmed().isEmpty())
            ladder.append(text);
    return ladder;
}

QString draftRefused()
{
    return u"Banan är ett utkast och inte provkörd än. Be läraren att spara den färdig."_s;
}

QString idOf(const TrackData &track)
{
    // Without an id of its own the track is known by the start of its fingerprint, so its identity
    // changes as soon as its mask or start does. That case hashes the whole picture and mask on
    // each call, so a caller that needs the value often should keep it.
    return !track.id.isEmpty() ? track.id : versionOf(track).left(randomid::length);
}

} // namespace trackfile
