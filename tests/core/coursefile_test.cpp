/*
 * Checks how course files are read, written, saved and named, by building zip archives in memory
 * and comparing the outcome with an exact Swedish refusal or with an expected course. A valid
 * default course comes from description(), tinyFile() and courseFile(); the edit helpers change
 * one thing in it, so that a refusal can be traced to that change alone. The table of cases feeds
 * a single parameterised test, in which an empty message means that the file must be read. The
 * later tests work on whole courses: field by field, written and read back, through the disk, and
 * down to the names and random ids that go into them.
 */
#include "../support/testzip.h"
#include "core/course/coursefile.h"
#include "core/course/coursefileopen.h"
#include "core/files/randomid.h"
#include "core/course/coursemember.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Counted in steps of 1024, as the limits under test are: the cases at a limit and one byte past
// it hold only with this unit. 128 * MB is 134217728 bytes.
constexpr qint64 MB = 1024 * 1024;

/// A track of 16 × 12 whose picture is its own for each `seed`, so each has its own identity.
TrackData tinyTrack(const QString &name, int seed)
{
    // The picture depends on the seed alone, never on the name. Blue is the seed itself, so seeds
    // from 0 to 255 cannot give equal pictures; forty_tracks relies on this for its seeds up to
    // 39.
    TrackData t;
    t.name = name;
    t.author = u"Åsa Öberg"_s;
    t.picture = QImage(16, 12, QImage::Format_RGB32);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            t.picture.setPixel(x, y,
                               qRgb((x * 16 + seed * 7) % 256, (y * 20 + seed) % 256, seed % 256));
    t.mask = QImage(16, 12, QImage::Format_RGB32);
    t.mask.fill(Qt::white);
    t.mask.setPixel(12, 2, qRgb(0, 255, 0));
    t.start = QPoint(3, 6);
    t.gold = 3;
    return t;
}

// The same arguments must give the same bytes at each call, since paddedTo() measures one result
// and packs another, and later tests compare a course's track with a fresh call.
QByteArray tinyFile(const QString &name = u"Skolgården"_s, int seed = 1)
{
    return trackfile::write(tinyTrack(name, seed));
}

using testzip::Member;
using testzip::zipOf;

// The starting point of nearly every case, so it has to stay valid as a whole. Its three entries
// cover a built-in track that is open, an own track with an opening day, and a built-in track that
// asks for 4 stars. Two tracks stand before that last one and give at most 3 stars each, so 4 is
// within the 6 that can be had. Cases refer to these entries by index, so a change of order here
// breaks their messages.
QJsonObject description()
{
    return QJsonObject{
        {u"format"_s, u"kurvlek-kurs"_s},
        {u"version"_s, 1},
        {u"id"_s, u"0123456789abcdef0123456789abcdef"_s},
        {u"name"_s, u"Vårterminen"_s},
        {u"author"_s, u"Åsa Öberg"_s},
        {u"tracks"_s,
         QJsonArray{
             QJsonObject{{u"builtin"_s, 2}, {u"unlock"_s, u"open"_s}},
             QJsonObject{{u"member"_s, u"skolgarden.kvbana"_s},
                         {u"unlock"_s, u"previous"_s},
                         {u"opens"_s, u"2027-01-12"_s}},
             QJsonObject{{u"builtin"_s, 5}, {u"unlock"_s, QJsonObject{{u"stars"_s, 4}}}},
         }},
    };
}

QByteArray json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson();
}

/// A course file of kurs.json and `members`: by default the one own track.
QByteArray courseFile(const QByteArray &description,
                      QList<Member> members = {{"skolgarden.kvbana", tinyFile()}})
{
    // The description goes in front of whatever the caller passes, so a caller that adds its own
    // "kurs.json" gets an archive with two of them, and a case that needs none must call zipOf()
    // directly.
    members.prepend({"kurs.json", description, true});
    return zipOf(members);
}

// A call without arguments lands here, because the overload above demands its first one. A call
// with plain text goes to that overload instead, which lets a case supply a description that is
// not even JSON.
QByteArray courseFile(const QJsonObject &o = description())
{
    return courseFile(json(o));
}

/// The default file with one change to kurs.json.
QByteArray edited(const std::function<void(QJsonObject &)> &change)
{
    QJsonObject o = description();
    change(o);
    return courseFile(o);
}

/// The default file with one change to one entry of its tracks.
QByteArray editedTrack(int index, const std::function<void(QJsonObject &)> &change)
{
    return edited([&](QJsonObject &o) {
        // toArray() and toObject() hand out copies, so the changed entry must be put back in the
        // array and the array back in the object; without both steps the change would be lost and
        // the default file tested.
        QJsonArray tracks = o[u"tracks"_s].toArray();
        QJsonObject entry = tracks[index].toObject();
        change(entry);
        tracks[index] = entry;
        o[u"tracks"_s] = tracks;
    });
}

QByteArray withUnlock(int index, const QJsonValue &unlock)
{
    return editedTrack(index, [&](QJsonObject &t) { t[u"unlock"_s] = unlock; });
}

// Works on entry 1, the one entry in the default description that has an opening day.
QByteArray withOpens(const QJsonValue &opens)
{
    return editedTrack(1, [&](QJsonObject &t) { t[u"opens"_s] = opens; });
}

/// The default file with its tracks replaced by `tracks` and its members by `members`.
QByteArray withTracks(const QJsonArray &tracks, const QList<Member> &members)
{
    QJsonObject o = description();
    o[u"tracks"_s] = tracks;
    return courseFile(json(o), members);
}

// The default rule "previous" may stand on a first track too: forty_tracks begins with it and is
// expected to be read.
QJsonObject ownEntry(const QString &member, const QJsonValue &unlock = u"previous"_s)
{
    return QJsonObject{{u"member"_s, member}, {u"unlock"_s, unlock}};
}

/// The default file padded with a stored member no track names to exactly `size` bytes.
QByteArray paddedTo(qint64 size)
{
    const QByteArray text = json(description());
    // Measures the archive with the padding member present but empty. A stored member adds exactly
    // its own length, so filling it with size - bare bytes lands on `size`. This needs `size` to
    // be no less than `bare`, and both archives to be built from the same text and the same track.
    const qint64 bare =
        courseFile(text, {{"skolgarden.kvbana", tinyFile()}, {"fyllnad", {}}}).size();
    return courseFile(
        text, {{"skolgarden.kvbana", tinyFile()}, {"fyllnad", QByteArray(size - bare, 'x')}});
}

/// A track file of exactly `size` bytes, which the track reader takes: padded with a stored
/// member of its own.
QByteArray trackFileOf(qint64 size)
{
    // The tiny track file's members, unpacked, with a padding member added.
    const QByteArray file = tinyFile();
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to take over the buffer, and it reads from it without a copy, so
    // `file` must live until the archive is discarded.
    zip_source_t *source =
        zip_source_buffer_create(file.constData(), zip_uint64_t(file.size()), 0, &error);
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    QList<Member> members;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        // stat.size is the unpacked length, which is also what zip_fread() delivers, so the buffer
        // is filled whole and may start uninitialised.
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t *f = zip_fopen_index(archive, zip_uint64_t(i), 0);
        zip_fread(f, bytes.data(), stat.size);
        zip_fclose(f);
        members.append(Member{stat.name, bytes});
    }
    // Closes the archive without writing anything and releases the source along with it, so the
    // source needs no call of its own.
    zip_discard(archive);
    zip_error_fini(&error);
    members.append(Member{"fyllnad", {}});
    // Same method as in paddedTo(): measure with an empty padding member, then give that member
    // the bytes that are lacking. It must be the last in the list, as back() is what gets filled.
    const qint64 bare = zipOf(members).size();
    members.back().bytes = QByteArray(size - bare, 'x');
    return zipOf(members);
}

/// The default file with one byte of its stored track changed, so its CRC no longer holds.
QByteArray trackByteFlipped()
{
    QByteArray file = courseFile();
    // "IHDR" opens the first chunk of a PNG: 4 bytes of type, 13 of data and 4 of checksum, so
    // offset 20 is the last byte of that checksum. The search finds it only because the picture
    // lies unpacked in the track file and the track file unpacked in the course file.
    const qsizetype at = file.indexOf("IHDR") + 20;
    // An exclusive or with a value other than 0 always changes the byte, whatever it was, and
    // leaves the length of the file and the zip structure around it as they were.
    file[at] = char(file[at] ^ 0x55);
    return file;
}

// Must be defined above `cases`: both are built at start-up, in the order they stand in, and the
// messages there are put together from this text.
const QString refused = u"Kursfilen kunde inte läsas: "_s;

// One input and its expected outcome. The file is a function and not the bytes themselves, so that
// the large ones, up to 128 MB, are built only when their own case runs and not all at start-up.
struct Case
{
    const char *name;
    std::function<QByteArray()> file;
    QString message; ///< empty: the file is read
};

// Limits come in pairs, one case exactly at the limit that is read and one just past it that is
// refused. Where an input breaks several rules, the expected message also fixes the order of the
// checks. Length is counted in characters and not in UTF-16 units: 4000 lorry emoji take 8000
// units and are still accepted.
const Case cases[] = {
    // The archive as a whole.
    {"default", [] { return courseFile(); }, {}},
    {"no_zip", [] { return QByteArray("Det här är ingen zip-fil."); },
     refused + u"den är ingen zip-fil, eller så är den avkortad."_s},
    {"empty", [] { return QByteArray(); }, refused + u"den är tom."_s},
    {"truncated", [] { return courseFile().chopped(100); },
     refused + u"den är ingen zip-fil, eller så är den avkortad."_s},
    {"file_at_limit", [] { return paddedTo(128 * MB); }, {}},
    {"file_past_limit", [] { return QByteArray(128 * MB + 1, 'x'); },
     refused + u"den är större än 128 MB."_s},
    {"damaged_member", trackByteFlipped,
     refused + u"delen \"skolgarden.kvbana\" är skadad och kunde inte packas upp."_s},
    // Members: names that lead out, two of one name, missing, too large.
    {"member_up_a_folder",
     [] {
         // Down one folder and up two ends one level above the root of the archive. No track names
         // this member, and it is refused all the same, whereas the harmlessly named "fyllnad" in
         // file_at_limit is accepted.
         return courseFile(json(description()),
                           {{"skolgarden.kvbana", tinyFile()}, {"banor/../../ut.txt", "x"}});
     },
     refused + u"den innehåller delen \"banor/../../ut.txt\", vars namn pekar ut ur arkivet."_s},
    {"track_twice_in_the_zip",
     [] {
         // The two members hold different tracks, seeds 1 and 2, so choosing either one silently
         // would change the course.
         return courseFile(json(description()), {{"skolgarden.kvbana", tinyFile()},
                                                 {"skolgarden.kvbana", tinyFile(u"Annan"_s, 2)}});
     },
     refused + u"den innehåller två delar som båda heter \"skolgarden.kvbana\"."_s},
    {"description_twice_in_the_zip",
     [] {
         // courseFile() has already put the real kurs.json first, which makes this the second.
         return courseFile(json(description()),
                           {{"skolgarden.kvbana", tinyFile()}, {"kurs.json", "{}"}});
     },
     refused + u"den innehåller två delar som båda heter \"kurs.json\"."_s},
    {"no_description",
     [] {
         return zipOf({{"skolgarden.kvbana", tinyFile()}});
     },
     refused + u"delen \"kurs.json\" saknas i den."_s},
    {"member_named_but_missing",
     [] { return editedTrack(1, [](QJsonObject &t) { t[u"member"_s] = u"parken.kvbana"_s; }); },
     refused + u"delen \"parken.kvbana\" saknas i den."_s},
    {"member_at_limit",
     [] {
         // Has to be a real track of exactly 32 MB, as this file must make it through the track
         // reader as well as the size check.
         return courseFile(json(description()),
                           {{"skolgarden.kvbana", trackFileOf(32 * MB), true}});
     },
     {}},
    {"member_past_limit",
     [] {
         // Zeros are no track file, so getting the message about size shows that the limit is
         // applied before the contents are read as a track.
         return courseFile(json(description()),
                           {{"skolgarden.kvbana", QByteArray(32 * MB + 1, 0), true}});
     },
     refused + u"delen \"skolgarden.kvbana\" blir större än 32 MB uppackad."_s},
    {"members_past_limit_together",
     [] {
         QJsonArray tracks;
         QList<Member> members;
         // Five members of 26 MB come to 130 MB, past the 128 allowed together, while each is
         // below the 32 MB for one member; four would be 104 MB and fit. The zeros are no tracks
         // either, so the sum must be judged before any of them is read as one.
         for (int i = 1; i <= 5; ++i) {
             tracks.append(ownEntry(u"bana%1.kvbana"_s.arg(i)));
             members.append(
                 {"bana" + QByteArray::number(i) + ".kvbana", QByteArray(26 * MB, 0), true});
         }
         return withTracks(tracks, members);
     },
     refused + u"banorna i den blir tillsammans större än 128 MB uppackade."_s},
    // The own tracks: each read by the track reader.
    {"member_not_a_track",
     [] {
         return courseFile(json(description()), {{"skolgarden.kvbana", "hej"}});
     },
     refused + u"delen \"skolgarden.kvbana\" är ingen giltig bana: den är ingen zip-fil, eller så "
               u"är den avkortad."_s},
    {"member_track_refused",
     [] {
         TrackData t = tinyTrack(u"Skolgården"_s, 1);
         // trackfile::write() lets this value through and the reader refuses it, which is what
         // makes it possible to build the file here. The expected text carries the track reader's
         // own reason after the colon.
         t.gold = 0;
         return courseFile(json(description()), {{"skolgarden.kvbana", trackfile::write(t)}});
     },
     refused + u"delen \"skolgarden.kvbana\" är ingen giltig bana: guldgränsen 0 ligger inte "
               u"mellan 1 och 1000."_s},
    {"member_draft",
     [] {
         TrackData t = tinyTrack(u"Skolgården"_s, 1);
         t.draft = true;
         return courseFile(json(description()), {{"skolgarden.kvbana", trackfile::write(t)}});
     },
     refused + u"delen \"skolgarden.kvbana\" är ett utkast; bara färdiga banor kan ingå i en kurs."_s},
    {"one_track_in_two_members",
     [] {
         // Same seed, hence the same picture, under two track names and two member names. Being
         // refused as one track shows that neither name counts towards a track's identity.
         return withTracks(QJsonArray{ownEntry(u"a.kvbana"_s), ownEntry(u"b.kvbana"_s)},
                           {{"a.kvbana", tinyFile(u"A"_s, 3)}, {"b.kvbana", tinyFile(u"B"_s, 3)}});
     },
     refused + u"\"tracks[1]\" är samma bana som \"tracks[0]\"; en bana kan bara stå en gång i en "
               u"kurs."_s},
    // kurs.json as JSON.
    {"json_at_limit",
     [] {
         const QByteArray text = json(description());
         // Spaces after the closing brace are valid JSON, so the text grows to exactly 1 MB
         // without changing what it says.
         return courseFile(text + QByteArray(1 * MB - text.size(), ' '));
     },
     {}},
    {"json_past_limit",
     [] {
         const QByteArray text = json(description());
         // One byte more than the case above and otherwise the same, so only the size can be the
         // reason.
         return courseFile(text + QByteArray(1 * MB + 1 - text.size(), ' '));
     },
     refused + u"kurs.json är större än 1 MB."_s},
    {"bad_json", [] { return courseFile("{\"format\" \"kurvlek-kurs\"}"); },
     refused + u"kurs.json är ingen giltig JSON (felet står vid tecken 11)."_s},
    {"json_list", [] { return courseFile("[1, 2]"); },
     refused + u"kurs.json innehåller inget JSON-objekt."_s},
    {"a_track_description",
     [] { return edited([](QJsonObject &o) { o[u"format"_s] = u"kurvlek-bana"_s; }); },
     refused + u"den är ingen Kurvlekkurs (\"format\" i kurs.json ska vara \"kurvlek-kurs\")."_s},
    {"newer_version",
     [] {
         return edited([](QJsonObject &o) {
             o[u"version"_s] = 2;
             // A key that version 1 does not know. The expected message is about the version, so
             // the version has to be judged before unknown keys; otherwise a file from a newer
             // program would be reported as having a strange key.
             o[u"lessons"_s] = QJsonArray{};
         });
     },
     refused + u"den är gjord av en nyare Kurvlek (filversion 2; den här Kurvlek läser "
               u"filversion 1)."_s},
    {"version_zero", [] { return edited([](QJsonObject &o) { o[u"version"_s] = 0; }); },
     refused + u"filversionen 0 finns inte."_s},
    {"version_as_text", [] { return edited([](QJsonObject &o) { o[u"version"_s] = u"1"_s; }); },
     refused + u"\"version\" i kurs.json ska vara ett heltal."_s},
    // Exactly the known keys, each of its type.
    {"unknown_key", [] { return edited([](QJsonObject &o) { o[u"teacher"_s] = u"Åsa"_s; }); },
     refused + u"nyckeln \"teacher\" i kurs.json är okänd."_s},
    {"unknown_key_in_a_track",
     [] { return editedTrack(1, [](QJsonObject &t) { t[u"hint"_s] = u"Kör lugnt."_s; }); },
     refused + u"nyckeln \"tracks[1].hint\" i kurs.json är okänd."_s},
    {"missing_key", [] { return edited([](QJsonObject &o) { o.remove(u"author"_s); }); },
     refused + u"nyckeln \"author\" saknas i kurs.json."_s},
    {"missing_id", [] { return edited([](QJsonObject &o) { o.remove(u"id"_s); }); },
     refused + u"nyckeln \"id\" saknas i kurs.json."_s},
    {"missing_unlock", [] { return editedTrack(0, [](QJsonObject &t) { t.remove(u"unlock"_s); }); },
     refused + u"nyckeln \"tracks[0].unlock\" saknas i kurs.json."_s},
    {"name_as_number", [] { return edited([](QJsonObject &o) { o[u"name"_s] = 5; }); },
     refused + u"\"name\" i kurs.json ska vara en text."_s},
    {"tracks_as_object",
     [] { return edited([](QJsonObject &o) { o[u"tracks"_s] = QJsonObject{}; }); },
     refused + u"\"tracks\" i kurs.json ska vara en lista."_s},
    {"track_as_number",
     [] { return edited([](QJsonObject &o) { o[u"tracks"_s] = QJsonArray{2}; }); },
     refused + u"\"tracks[0]\" i kurs.json ska vara ett objekt."_s},
    {"builtin_as_text",
     [] { return editedTrack(0, [](QJsonObject &t) { t[u"builtin"_s] = u"2"_s; }); },
     refused + u"\"tracks[0].builtin\" i kurs.json ska vara ett heltal."_s},
    {"builtin_as_fraction",
     [] { return editedTrack(0, [](QJsonObject &t) { t[u"builtin"_s] = 2.5; }); },
     refused + u"\"tracks[0].builtin\" i kurs.json ska vara ett heltal."_s},
    {"member_as_number", [] { return editedTrack(1, [](QJsonObject &t) { t[u"member"_s] = 7; }); },
     refused + u"\"tracks[1].member\" i kurs.json ska vara en text."_s},
    {"opens_as_number", [] { return withOpens(20270112); },
     refused + u"\"tracks[1].opens\" i kurs.json ska vara en text."_s},
    {"stars_as_text",
     [] {
         return withUnlock(2, QJsonObject{{u"stars"_s, u"fyra"_s}});
     },
     refused + u"\"tracks[2].unlock.stars\" i kurs.json ska vara ett heltal."_s},
    // The course's own values.
    {"id_in_capitals",
     [] {
         // The right length, 32, so only the capitals can be at fault.
         return edited([](QJsonObject &o) { o[u"id"_s] = u"0123456789ABCDEF0123456789ABCDEF"_s; });
     },
     refused + u"\"id\" i kurs.json ska vara 32 hexadecimala siffror (0–9, a–f)."_s},
    {"id_too_short",
     [] {
         // 31 digits, one short, all of them valid.
         return edited([](QJsonObject &o) { o[u"id"_s] = u"0123456789abcdef0123456789abcde"_s; });
     },
     refused + u"\"id\" i kurs.json ska vara 32 hexadecimala siffror (0–9, a–f)."_s},
    {"no_name", [] { return edited([](QJsonObject &o) { o[u"name"_s] = u" "_s; }); },
     refused + u"kursen har inget namn."_s},
    {"name_at_limit_in_characters",
     [] { return edited([](QJsonObject &o) { o[u"name"_s] = QString(4000, u'ö'); }); },
     {}},
    {"emoji_count_as_one_character",
     [] { return edited([](QJsonObject &o) { o[u"name"_s] = u"🚚"_s.repeated(4000); }); },
     {}},
    {"name_past_limit",
     [] { return edited([](QJsonObject &o) { o[u"name"_s] = QString(4001, u'ö'); }); },
     refused + u"texten i \"name\" är längre än 4000 tecken."_s},
    {"author_past_limit",
     [] { return edited([](QJsonObject &o) { o[u"author"_s] = u"🚚"_s.repeated(4001); }); },
     refused + u"texten i \"author\" är längre än 4000 tecken."_s},
    {"no_author", [] { return edited([](QJsonObject &o) { o[u"author"_s] = u""_s; }); }, {}},
    // The list of tracks.
    {"no_tracks", [] { return edited([](QJsonObject &o) { o[u"tracks"_s] = QJsonArray{}; }); },
     refused + u"kursen har inga banor."_s},
    {"tracks_past_limit",
     [] {
         QJsonArray tracks;
         // The numbers run from 1 to 10 and start over, so entry 10 repeats entry 0. The message
         // about 41 tracks must therefore come before the check for duplicates.
         for (int i = 0; i < 41; ++i)
             tracks.append(QJsonObject{{u"builtin"_s, i % 10 + 1}, {u"unlock"_s, u"open"_s}});
         return withTracks(tracks, {});
     },
     refused + u"kursen har 41 banor, men högst 40 är tillåtna."_s},
    {"builtin_and_member",
     [] { return editedTrack(1, [](QJsonObject &t) { t[u"builtin"_s] = 3; }); },
     refused + u"\"tracks[1]\" i kurs.json ska ha antingen \"builtin\" eller \"member\"."_s},
    {"neither_builtin_nor_member",
     [] { return editedTrack(0, [](QJsonObject &t) { t.remove(u"builtin"_s); }); },
     refused + u"\"tracks[0]\" i kurs.json ska ha antingen \"builtin\" eller \"member\"."_s},
    {"builtin_zero", [] { return editedTrack(0, [](QJsonObject &t) { t[u"builtin"_s] = 0; }); },
     refused + u"den inbyggda banan 0 i \"tracks[0].builtin\" finns inte (de är 1 till 10)."_s},
    {"builtin_eleven", [] { return editedTrack(0, [](QJsonObject &t) { t[u"builtin"_s] = 11; }); },
     refused + u"den inbyggda banan 11 i \"tracks[0].builtin\" finns inte (de är 1 till 10)."_s},
    {"builtin_ten",
     [] { return editedTrack(0, [](QJsonObject &t) { t[u"builtin"_s] = 10; }); },
     {}},
    {"member_in_a_folder",
     [] {
         return editedTrack(1,
                            [](QJsonObject &t) { t[u"member"_s] = u"banor/skolgarden.kvbana"_s; });
     },
     refused + u"namnet \"banor/skolgarden.kvbana\" i \"tracks[1].member\" ska vara ett filnamn "
               u"som slutar på .kvbana."_s},
    {"member_up_a_folder_by_name",
     [] {
         // A backslash separates folders on Windows, so it is refused just like the slash in the
         // case above.
         return editedTrack(1, [](QJsonObject &t) { t[u"member"_s] = u"..\\skolgarden.kvbana"_s; });
     },
     refused + u"namnet \"..\\skolgarden.kvbana\" i \"tracks[1].member\" ska vara ett filnamn "
               u"som slutar på .kvbana."_s},
    {"member_not_a_track_file",
     [] { return editedTrack(1, [](QJsonObject &t) { t[u"member"_s] = u"bild.png"_s; }); },
     refused + u"namnet \"bild.png\" i \"tracks[1].member\" ska vara ett filnamn som slutar på "
               u".kvbana."_s},
    {"member_only_a_suffix",
     [] { return editedTrack(1, [](QJsonObject &t) { t[u"member"_s] = u".kvbana"_s; }); },
     refused + u"namnet \".kvbana\" i \"tracks[1].member\" ska vara ett filnamn som slutar på "
               u".kvbana."_s},
    {"builtin_twice", [] { return editedTrack(2, [](QJsonObject &t) { t[u"builtin"_s] = 2; }); },
     refused + u"\"tracks[2]\" är samma bana som \"tracks[0]\"; en bana kan bara stå en gång i en "
               u"kurs."_s},
    {"member_twice_in_the_list",
     [] {
         // The archive holds the member once and the list names it twice, so this is about
         // duplicates in kurs.json and not in the zip.
         return withTracks(QJsonArray{ownEntry(u"a.kvbana"_s), ownEntry(u"a.kvbana"_s)},
                           {{"a.kvbana", tinyFile()}});
     },
     refused + u"\"tracks[1]\" är samma bana som \"tracks[0]\"; en bana kan bara stå en gång i en "
               u"kurs."_s},
    {"forty_tracks",
     [] {
         QJsonArray tracks;
         QList<Member> members;
         for (int i = 0; i < 40; ++i) {
             // Every fourth entry is built in: i = 0, 4, … 36 gives the numbers 1 to 10, each
             // once. The other 30 are own tracks whose seed is i, so that no two of the 40 are the
             // same track.
             if (i % 4 == 0) {
                 tracks.append(
                     QJsonObject{{u"builtin"_s, i / 4 + 1}, {u"unlock"_s, u"previous"_s}});
                 continue;
             }
             const QString name = u"bana %1.kvbana"_s.arg(i);
             // The most that can be asked at this place: i tracks stand before it with 3 stars
             // each, so the last one, i = 39, asks for 117. One star more on any of them would
             // have the course refused.
             tracks.append(ownEntry(name, QJsonObject{{u"stars"_s, 3 * i}}));
             members.append({name.toUtf8(), tinyFile(u"Bana %1"_s.arg(i), i)});
         }
         return withTracks(tracks, members);
     },
     {}},
    // The unlock rules.
    {"unlock_of_another_name", [] { return withUnlock(0, u"next"_s); },
     refused + u"\"tracks[0].unlock\" i kurs.json ska vara \"open\", \"previous\" eller "
               u"{\"stars\": N}."_s},
    {"unlock_as_number", [] { return withUnlock(0, 3); },
     refused + u"\"tracks[0].unlock\" i kurs.json ska vara \"open\", \"previous\" eller "
               u"{\"stars\": N}."_s},
    {"unlock_of_another_kind",
     [] {
         return withUnlock(0, QJsonObject{{u"after"_s, 1}});
     },
     refused + u"\"tracks[0].unlock\" i kurs.json ska vara \"open\", \"previous\" eller "
               u"{\"stars\": N}."_s},
    {"unlock_stars_and_more",
     [] {
         // The star count is valid in itself; the second key alone makes the object wrong.
         return withUnlock(2, QJsonObject{{u"stars"_s, 2}, {u"opens"_s, u"2027-01-01"_s}});
     },
     refused + u"\"tracks[2].unlock\" i kurs.json ska vara \"open\", \"previous\" eller "
               u"{\"stars\": N}."_s},
    {"stars_zero",
     [] {
         return withUnlock(2, QJsonObject{{u"stars"_s, 0}});
     },
     refused + u"\"tracks[2].unlock.stars\" i kurs.json ska vara minst 1."_s},
    {"stars_every_one_before",
     [] {
         // Two tracks stand before this one, 2 × 3 = 6, so this is the highest count accepted and
         // the 7 in the next case is the first refused.
         return withUnlock(2, QJsonObject{{u"stars"_s, 6}});
     },
     {}},
    {"stars_more_than_before",
     [] {
         return withUnlock(2, QJsonObject{{u"stars"_s, 7}});
     },
     refused + u"\"tracks[2].unlock\" kräver 7 stjärnor, men banorna före den ger högst 6 "
               u"stjärnor."_s},
    {"stars_on_the_first_track",
     [] {
         // No track stands before the first, so not even one star can be earned. The message also
         // has the singular "stjärna" for 1 beside the plural for 0.
         return withUnlock(0, QJsonObject{{u"stars"_s, 1}});
     },
     refused + u"\"tracks[0].unlock\" kräver 1 stjärna, men banorna före den ger högst 0 "
               u"stjärnor."_s},
    // The day a track opens.
    {"opens_leap_day", [] { return withOpens(u"2028-02-29"_s); }, {}},
    {"opens_no_such_day", [] { return withOpens(u"2027-02-29"_s); },
     refused + u"\"2027-02-29\" i \"tracks[1].opens\" är inget datum på formen ÅÅÅÅ-MM-DD."_s},
    {"opens_without_zeros", [] { return withOpens(u"2027-1-12"_s); },
     refused + u"\"2027-1-12\" i \"tracks[1].opens\" är inget datum på formen ÅÅÅÅ-MM-DD."_s},
    {"opens_other_order", [] { return withOpens(u"12/01/2027"_s); },
     refused + u"\"12/01/2027\" i \"tracks[1].opens\" är inget datum på formen ÅÅÅÅ-MM-DD."_s},
    {"opens_with_time", [] { return withOpens(u"2027-01-12T08:00"_s); },
     refused + u"\"2027-01-12T08:00\" i \"tracks[1].opens\" är inget datum på formen "
               u"ÅÅÅÅ-MM-DD."_s},
};

// Despite its name it also runs the files that must be read, mostly those exactly at a limit.
class DamagedCourseFile : public testing::TestWithParam<Case>
{
};

TEST_P(DamagedCourseFile, IsRefusedWithItsOwnMessage)
{
    auto result = coursefile::read(GetParam().file());
    if (GetParam().message.isEmpty()) {
        // The refusal is printed, so that a readable file that fails shows which check turned it
        // down.
        if (const auto *problem = std::get_if<QString>(&result))
            FAIL() << problem->toStdString();
    } else {
        // An assertion that ends the test here, since std::get on the next line would throw if a
        // course had been read.
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << "the file was read";
        EXPECT_EQ(std::get<QString>(result).toStdString(), GetParam().message.toStdString());
    }
}

// GoogleTest puts this into the test's name, so each name in the table must be unique and made of
// letters, digits and underscores only.
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(CourseFile, DamagedCourseFile, testing::ValuesIn(cases), caseName);

// For tests that need the course itself. On a refusal it records a failure and returns an empty
// course, so the caller runs on and its comparisons may fail as well. ADD_FAILURE is used because
// FAIL returns without a value and works only in void functions.
Course readOk(const QByteArray &file)
{
    auto result = coursefile::read(file);
    if (const auto *problem = std::get_if<QString>(&result)) {
        ADD_FAILURE() << problem->toStdString();
        return {};
    }
    return std::get<Course>(std::move(result));
}

CourseTrack ownTrack(const QString &name, int seed, CourseUnlock unlock,
                     std::optional<QDate> opens = {})
{
    auto own = coursemember::fromFile(name + u".kvbana"_s, tinyFile(name, seed));
    // ASSERT cannot be used in a function that returns a value. If this fails, std::get below
    // throws, which GoogleTest reports as a failure of the running test.
    EXPECT_TRUE(std::holds_alternative<CourseTrack>(own));
    CourseTrack t = std::get<CourseTrack>(own);
    // The file says nothing of unlocking or opening days, as those belong to the course, so they
    // are set once the track has been made from it.
    t.unlock = unlock;
    t.opens = opens;
    return t;
}

// Uses each kind of unlock rule in this document, tracks of both sorts, opening days on some and
// an emoji in the name. The star counts keep to the rule: 1 of the possible 6, and 4 of the
// possible 9. The id is new at each call, so a test must keep one course and compare with that,
// not call this twice.
Course sampleCourse()
{
    Course c;
    c.id = randomid::make();
    c.name = u"Vårterminen 🚚"_s;
    c.author = u"Åsa Öberg"_s;
    c.tracks = {
        course::builtinTrack(2, {CourseUnlock::Kind::Open, 0}),
        ownTrack(u"Skolgården"_s, 1, {CourseUnlock::Kind::Previous, 0}, QDate(2027, 1, 12)),
        ownTrack(u"Parken"_s, 2, {CourseUnlock::Kind::Stars, 1}),
        course::builtinTrack(5, {CourseUnlock::Kind::Stars, 4}),
    };
    c.tracks[3].opens = QDate(2027, 3, 1);
    return c;
}

TEST(CourseFile, ReadsWhatItsDescriptionSays)
{
    const Course c = readOk(courseFile());
    EXPECT_EQ(c.id, u"0123456789abcdef0123456789abcdef"_s);
    EXPECT_EQ(c.name, u"Vårterminen"_s);
    EXPECT_EQ(c.author, u"Åsa Öberg"_s);
    ASSERT_EQ(c.tracks.size(), 3);
    EXPECT_EQ(c.tracks[0], course::builtinTrack(2, {CourseUnlock::Kind::Open, 0}));
    EXPECT_EQ(c.tracks[1].member, u"skolgarden.kvbana"_s);
    EXPECT_EQ(c.tracks[1].file, tinyFile());
    EXPECT_EQ(c.tracks[1].name, u"Skolgården"_s);
    EXPECT_EQ(c.tracks[1].identity, trackfile::idOf(tinyTrack(u"Skolgården"_s, 1)));
    // The extra parentheses keep the macro from taking the comma inside the braces as the end of
    // an argument.
    EXPECT_EQ(c.tracks[1].unlock, (CourseUnlock{CourseUnlock::Kind::Previous, 0}));
    EXPECT_EQ(c.tracks[1].opens, QDate(2027, 1, 12));
    EXPECT_EQ(c.tracks[2], course::builtinTrack(5, {CourseUnlock::Kind::Stars, 4}));
}

TEST(CourseFile, WrittenCourseIsReadBackTheSame)
{
    const Course c = sampleCourse();
    const QByteArray file = coursefile::write(c);
    EXPECT_EQ(readOk(file), c);
    // Compares bytes and not just contents, so nothing that varies between two writes, such as the
    // time of day, may end up in the file.
    EXPECT_EQ(coursefile::write(readOk(file)), file) << "the same course gives the same bytes";

    // Each own track is carried as its track file, readable as one.
    const auto track = trackfile::read(c.tracks[1].file);
    ASSERT_TRUE(std::holds_alternative<TrackData>(track));
    EXPECT_EQ(std::get<TrackData>(track).name, u"Skolgården"_s);

    // A course of built-in tracks only holds kurs.json alone.
    const Course builtin = course::builtinCourse();
    EXPECT_EQ(readOk(coursefile::write(builtin)), builtin);
}

TEST(CourseFile, IsSavedAndOpenedFromDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"vårterminen.kvkurs"_s);
    const Course c = sampleCourse();
    // save() returns nothing on success and the text of the problem otherwise.
    EXPECT_EQ(coursefileopen::save(path, c), std::nullopt);
    auto opened = coursefileopen::read(path);
    ASSERT_TRUE(std::holds_alternative<Course>(opened)) << std::get<QString>(opened).toStdString();
    EXPECT_EQ(std::get<Course>(opened), c);

    // A save that fails says where, and leaves no file behind.
    const QString nowhere = dir.filePath(u"saknas/kurs.kvkurs"_s);
    // The folder "saknas" is never created, so the file cannot be either. Only the start of the
    // message is compared below, and it names the file without its folder.
    const auto failed = coursefileopen::save(nowhere, c);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->startsWith(u"Kursen kunde inte sparas i \"kurs.kvkurs\": "_s))
        << failed->toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));

    const auto problem = [](const QString &p) {
        auto r = coursefileopen::read(p);
        // A file that is read gives an empty string, which matches none of the expected texts, so
        // an unexpected success fails the comparison.
        return std::holds_alternative<QString>(r) ? std::get<QString>(r) : QString();
    };
    EXPECT_EQ(problem(dir.filePath(u"ingen.kvkurs"_s)),
              u"Kursfilen kunde inte läsas: den finns inte."_s);
    EXPECT_EQ(problem(dir.path()), u"Kursfilen kunde inte läsas: det är ingen vanlig fil."_s);
}

TEST(CourseMember, NamesAreFileNamesOfTheirOwn)
{
    EXPECT_EQ(coursemember::memberNameFor(u"Skolgården"_s, {}), u"Skolgården.kvbana"_s);
    // The name taken differs only in the case of its first letter and still counts as a clash, so
    // the number (2) is added.
    EXPECT_EQ(coursemember::memberNameFor(u"Skolgården"_s, {u"skolgården.kvbana"_s}),
              u"Skolgården (2).kvbana"_s);
    EXPECT_EQ(coursemember::memberNameFor(u"Skolgården"_s,
                                          {u"Skolgården.kvbana"_s, u"Skolgården (2).kvbana"_s}),
              u"Skolgården (3).kvbana"_s);
    // Leading dots are dropped and each forbidden character turns into a hyphen: "../A/B: C?"
    // loses "..", and its two slashes, colon and question mark become hyphens, giving "-A-B- C-".
    EXPECT_EQ(coursemember::memberNameFor(u"../A/B: C?"_s, {}), u"-A-B- C-.kvbana"_s);
    // Nothing but spaces leaves no name to use, so "bana" takes its place.
    EXPECT_EQ(coursemember::memberNameFor(u"  "_s, {}), u"bana.kvbana"_s);
    EXPECT_EQ(coursemember::memberNameFor(u"..\u0001"_s, {}), u"-.kvbana"_s);
    // 200 emoji are 800 bytes in UTF-8, so the name has to be shortened. The checks below ask that
    // the result is a valid member name and that no emoji was cut in half, which would show up as
    // a replacement character.
    const QString longName = coursemember::memberNameFor(u"🚚"_s.repeated(200), {});
    EXPECT_TRUE(coursemember::isMemberName(longName)) << longName.toStdString();
    EXPECT_FALSE(longName.contains(QChar(QChar::ReplacementCharacter)));
    for (const QString &name : {u"Skolgården.kvbana"_s, u"bana (2).kvbana"_s})
        EXPECT_TRUE(coursemember::isMemberName(name)) << name.toStdString();
    // Refused in turn for a slash, a backslash, nothing before the suffix, a suffix in capitals, a
    // line break, and a length of 252 + 7 = 259 characters.
    for (const QString &name : {u"a/b.kvbana"_s, u"a\\b.kvbana"_s, u".kvbana"_s, u"bana.KVBANA"_s,
                                u"ba\nna.kvbana"_s, QString(252, u'ö') + u".kvbana"_s})
        EXPECT_FALSE(coursemember::isMemberName(name)) << name.toStdString();
}

TEST(CourseMember, NewIdentitiesAreThirtyTwoLowercaseHexDigitsEachTimeOthers)
{
    const QString a = randomid::make();
    const QString b = randomid::make();
    // \A and \z tie the pattern to the whole text; a $ at the end would also accept a line break
    // after the digits.
    EXPECT_TRUE(QRegularExpression(u"\\A[0-9a-f]{32}\\z"_s).match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

} // namespace
