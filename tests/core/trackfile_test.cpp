/*
 * Builds track files in memory, most with a single thing changed, and checks that reading them
 * gives either the track or the exact message for that fault. A valid description, picture and
 * mask serve as the base, and small helpers edit one key, pad the archive or damage its bytes. The
 * table of cases feeds one parameterised test, where an empty message means the file must be read.
 * The tests after it write tracks, read them back and compare them, and check which keys are
 * written and what the version and the id depend on.
 */
#include "../support/jpegscans.h"
#include "../support/testzip.h"
#include "core/files/randomid.h"
#include "core/track/jpegmarkers.h"
#include "core/track/trackfile.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 MB = 1024 * 1024;

// Encodes through a buffer in memory, so no test needs a file on disk. The format is the name of a
// Qt image writer, such as "PNG" or "JPEG".
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

/// A scene of 40 × 30 with something in every corner, so a turned or shifted copy differs.
QImage smallPicture(int width = 40, int height = 30)
{
    // At the default size the red and green values end at 234 and 232, so neither wraps round and
    // each pixel differs from its neighbours.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    return image;
}

/// A mask of the track's colours: road, a wall round it, goal, log place and two barrier bands.
QImage smallMask(int width = 40, int height = 30)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    // Leaves a black frame one pixel wide. The coloured areas are painted afterwards and lie over
    // the road.
    p.fillRect(1, 1, width - 2, height - 2, Qt::white);
    p.fillRect(30, 2, 6, 6, QColor(0, 255, 0));
    p.fillRect(3, 20, 4, 4, QColor(255, 0, 0));
    p.fillRect(12, 1, 2, height - 2, QColor(0, 0, 255));
    p.fillRect(20, 1, 2, height - 2, QColor(255, 0, 255));
    return image;
}

using testzip::Member;
using testzip::zipOf;

// A description that is read without complaint. The cases start from it and change one thing, so a
// refusal can be traced to that change. The file names match the members trackFile() packs, and
// the unknown key at the end must be passed over.
QJsonObject description()
{
    return QJsonObject{
        {u"format"_s, u"kurvlek-bana"_s},
        {u"version"_s, 1},
        {u"name"_s, u"Skogsvägen"_s},
        {u"author"_s, u"Åsa Öberg"_s},
        {u"task"_s, u"Kör till det gröna."_s},
        {u"hint"_s, u""_s},
        {u"picture"_s, u"bild.png"_s},
        {u"mask"_s, u"mask.png"_s},
        {u"start"_s, QJsonObject{{u"x"_s, 10}, {u"y"_s, 20}, {u"heading"_s, 90}}},
        {u"gold"_s, 5},
        {u"log"_s, true},
        {u"barriers"_s, QJsonArray{QJsonObject{{u"x"_s, 5}, {u"y"_s, 5}, {u"phase"_s, 0}},
                                   QJsonObject{{u"x"_s, 30}, {u"y"_s, 10}, {u"phase"_s, 17}}}},
        {u"sample"_s, QJsonArray{u"Kör framåt(100)"_s, u"Sväng höger(90)"_s}},
        {u"ignored"_s, u"a key of a later version"_s},
    };
}

QByteArray json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson();
}

/// A track file with these members: bana.json, bild.png and mask.png, then any `more`.
QByteArray trackFile(const QByteArray &description, const QByteArray &picture,
                     const QByteArray &mask, QList<Member> more = {})
{
    // Prepending runs backwards: the mask goes in first and the description last, which leaves
    // bana.json at the front and the extra members at the end.
    more.prepend({"mask.png", mask});
    more.prepend({"bild.png", picture});
    // The true asks for the member to be packed. The pictures are stored as they are, which lets
    // other helpers find and change their bytes in the finished file.
    more.prepend({"bana.json", description, true});
    return zipOf(more);
}

// The default argument needs the leading colons, because the parameter has the same name as the
// function it calls.
QByteArray trackFile(const QJsonObject &description = ::description())
{
    return trackFile(json(description), encoded(smallPicture(), "PNG"),
                     encoded(smallMask(), "PNG"));
}

/// The small file with one change to its description.
QByteArray edited(const std::function<void(QJsonObject &)> &change)
{
    // Works on a new copy, so a change made for one case does not reach the next.
    QJsonObject o = description();
    change(o);
    return trackFile(o);
}

QByteArray withStart(int x, int y, int heading)
{
    return edited([=](QJsonObject &o) {
        o[u"start"_s] = QJsonObject{{u"x"_s, x}, {u"y"_s, y}, {u"heading"_s, heading}};
    });
}

QByteArray withPhase(int phase)
{
    return edited([=](QJsonObject &o) {
        // The single barrier stands at (0, 0), inside the picture, so nothing but the phase can be
        // the reason for a refusal.
        o[u"barriers"_s] = QJsonArray{QJsonObject{{u"x"_s, 0}, {u"y"_s, 0}, {u"phase"_s, phase}}};
    });
}

QByteArray withSample(int lines, int length = 10)
{
    return edited([=](QJsonObject &o) {
        QJsonArray sample;
        // Lines of nothing but "k" are no instructions, yet the cases at the limit are read. The
        // reader checks the length and number of the lines, not whether they can be driven.
        for (int i = 0; i < lines; ++i)
            sample.append(QString(length, u'k'));
        o[u"sample"_s] = sample;
    });
}

// The CRC-32 that ends each PNG chunk, worked out bit by bit. It starts from all ones and is
// inverted at the end, as the PNG format asks.
quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0xffffffff;
    for (char c : bytes) {
        crc ^= quint8(c);
        // 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

/// A PNG that declares its size but holds the pixels of one row at most.
QByteArray declaredPng(quint32 width, quint32 height)
{
    // PNG stores its numbers with the highest byte first, whatever the order of the machine.
    const auto big = [](quint32 v) {
        const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    // The length counts the data alone, while the check sum covers the type and the data. With
    // either one wrong the header might be refused before its size was looked at.
    const auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        return big(quint32(data.size())) + type + data + big(crc32(type + data));
    };
    // The header declares 8 bits a channel in three channels. One row of 40 pixels would need 1 +
    // 3 * 40 = 121 bytes, but 64 are packed, so the size can be read and the pixels cannot. mid(4)
    // cuts off the length that qCompress puts before the zlib stream. The lengths 8 and 5 are
    // given because the header bytes contain zeros, which would otherwise end the text.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", big(width) + big(height) + QByteArray("\x08\x02\x00\x00\x00", 5)) +
           chunk("IDAT", qCompress(QByteArray(64, 0)).mid(4)) + chunk("IEND", {});
}

/// The small file padded with a stored member to exactly `size` bytes.
QByteArray paddedTo(qint64 size)
{
    const QByteArray picture = encoded(smallPicture(), "PNG");
    const QByteArray mask = encoded(smallMask(), "PNG");
    // Measures the file with the padding member present but empty, so its name and headers are
    // already counted. As the member is stored, each byte put into it then makes the file one byte
    // longer. The size asked for must be at least this large.
    const qint64 bare = trackFile(json(description()), picture, mask, {{"fyllnad", {}}}).size();
    return trackFile(json(description()), picture, mask,
                     {{"fyllnad", QByteArray(size - bare, 'x')}});
}

/// The small file with one byte of its stored picture changed, so its CRC no longer holds.
QByteArray pictureByteFlipped()
{
    QByteArray file = trackFile();
    // The first "IHDR" belongs to bild.png, which comes before the mask and is stored unpacked.
    // From there the type takes 4 bytes, the data 13 and the check sum 4, so 20 further on is
    // still inside the picture.
    const qsizetype at = file.indexOf("IHDR") + 20;
    file[at] = char(file[at] ^ 0x55);
    return file;
}

/// The small file with a second member named as the mask, holding another mask.
QByteArray twoMasks()
{
    // The temporary name is as long as the real one, so renaming it moves no offset in the
    // archive. A zip file holds a member's name both before its data and in the directory at the
    // end, and replace() changes both.
    QByteArray file =
        trackFile(json(description()), encoded(smallPicture(), "PNG"), encoded(smallMask(), "PNG"),
                  {{"mask.pnX", encoded(smallMask().mirrored(), "PNG")}});
    // The name's bytes are not covered by any check sum: renamed in place, as by hand.
    file.replace("mask.pnX", "mask.png");
    return file;
}

/// The small file with its picture a progressive JPEG of `scans` scans, or with `comments`
/// comment segments more.
QByteArray jpegTrack(int scans, int comments = 0)
{
    // The archive is put together here and not by trackFile(), which names the picture bild.png.
    QJsonObject o = description();
    o[u"picture"_s] = u"bild.jpg"_s;
    const QByteArray jpeg =
        withComments(withScans(progressiveJpeg(smallPicture()), scans), comments);
    return zipOf({{"bana.json", json(o), true},
                  {"bild.jpg", jpeg},
                  {"mask.png", encoded(smallMask(), "PNG")}});
}

// Must stand above the table. The messages are joined from it while the program starts, and
// objects in one source file are initialised in the order they are defined.
const QString refused = u"Banfilen kunde inte läsas: "_s;

struct Case
{
    // Becomes the name of the test, so it must be unique and may hold only letters, digits and
    // underscores.
    const char *name;
    // A function and not the bytes, so the files of 32 MB are built when their test runs and not
    // all at once at program start.
    std::function<QByteArray()> file;
    QString message; ///< empty: the file is read
};

// Limits come in pairs, one case exactly at the limit that is read and one just past it that is
// refused. A limit that is changed in the reader needs both cases and the number in the message
// changed.
const Case cases[] = {
    // The archive as a whole.
    {"no_zip", [] { return QByteArray("Det här är ingen zip-fil."); },
     refused + u"den är ingen zip-fil, eller så är den avkortad."_s},
    {"empty", [] { return QByteArray(); }, refused + u"den är tom."_s},
    {"truncated", [] { return trackFile().chopped(100); },
     refused + u"den är ingen zip-fil, eller så är den avkortad."_s},
    {"file_at_limit", [] { return paddedTo(32 * MB); }, {}},
    {"file_past_limit", [] { return paddedTo(32 * MB + 1); },
     refused + u"den är större än 32 MB."_s},
    {"damaged_member", pictureByteFlipped,
     refused + u"delen \"bild.png\" är skadad och kunde inte packas upp."_s},
    // Members: names that lead out, sizes unpacked, the ones missing.
    {"two_members_of_one_name", twoMasks,
     refused + u"den innehåller två delar med namnet \"mask.png\"."_s},
    {"member_up_a_folder",
     [] {
         // The name goes down one folder and up two, so it ends outside the archive's root. The
         // track does not use the member, and the file is refused all the same.
         return trackFile(json(description()), encoded(smallPicture(), "PNG"),
                          encoded(smallMask(), "PNG"), {{"bilder/../../ut.txt", "x"}});
     },
     refused + u"den innehåller delen \"bilder/../../ut.txt\", vars namn pekar ut ur arkivet."_s},
    {"member_absolute",
     [] {
         return trackFile(json(description()), encoded(smallPicture(), "PNG"),
                          encoded(smallMask(), "PNG"), {{"/tmp/ut.txt", "x"}});
     },
     refused + u"den innehåller delen \"/tmp/ut.txt\", vars namn pekar ut ur arkivet."_s},
    {"picture_named_up_a_folder",
     [] { return edited([](QJsonObject &o) { o[u"picture"_s] = u"..\\bild.png"_s; }); },
     refused + u"namnet \"..\\bild.png\" i \"picture\" pekar ut ur arkivet."_s},
    {"member_unpacked_at_limit",
     [] {
         // Zeros pack to very little, so the file itself stays far below its own limit of 32 MB
         // and only the unpacked size is put to the test.
         return trackFile(json(description()), encoded(smallPicture(), "PNG"),
                          encoded(smallMask(), "PNG"), {{"nollor", QByteArray(32 * MB, 0), true}});
     },
     {}},
    {"member_unpacked_past_limit",
     [] {
         return trackFile(json(description()), encoded(smallPicture(), "PNG"),
                          encoded(smallMask(), "PNG"),
                          {{"nollor", QByteArray(32 * MB + 1, 0), true}});
     },
     refused + u"delen \"nollor\" blir större än 32 MB uppackad."_s},
    {"no_description",
     [] {
         // The mask is missing as well, but the description is the part the message names.
         return zipOf({{"bild.png", encoded(smallPicture(), "PNG")}});
     },
     refused + u"delen \"bana.json\" saknas i den."_s},
    {"no_mask", [] { return edited([](QJsonObject &o) { o[u"mask"_s] = u"mask2.png"_s; }); },
     refused + u"delen \"mask2.png\" saknas i den."_s},
    // bana.json as JSON.
    {"json_at_limit",
     [] {
         // Spaces after the closing brace are allowed in JSON, so the text grows to exactly 1 MB
         // and still says the same.
         const QByteArray text = json(description());
         return trackFile(text + QByteArray(1 * MB - text.size(), ' '),
                          encoded(smallPicture(), "PNG"), encoded(smallMask(), "PNG"));
     },
     {}},
    {"json_past_limit",
     [] {
         const QByteArray text = json(description());
         return trackFile(text + QByteArray(1 * MB + 1 - text.size(), ' '),
                          encoded(smallPicture(), "PNG"), encoded(smallMask(), "PNG"));
     },
     refused + u"bana.json är större än 1 MB."_s},
    {"bad_json",
     [] {
         // The position counts from 1: the brace is 1, the quote that closes "format" is 9, the
         // space 10, and the quote at 11 stands where a colon should.
         return trackFile("{\"format\" \"kurvlek-bana\"}", encoded(smallPicture(), "PNG"),
                          encoded(smallMask(), "PNG"));
     },
     refused + u"bana.json är ingen giltig JSON (felet står vid tecken 11)."_s},
    {"json_list",
     [] {
         return trackFile("[1, 2]", encoded(smallPicture(), "PNG"), encoded(smallMask(), "PNG"));
     },
     refused + u"bana.json innehåller inget JSON-objekt."_s},
    {"other_format",
     [] { return edited([](QJsonObject &o) { o[u"format"_s] = u"kurvlek-program"_s; }); },
     refused + u"den är ingen Kurvlekbana (\"format\" i bana.json ska vara \"kurvlek-bana\")."_s},
    {"newer_version",
     [] {
         return edited([](QJsonObject &o) {
             o[u"version"_s] = 2;
             // The start is taken away too, and the message is still about the version. The
             // version must therefore be checked before the other keys, since a newer format may
             // have changed them.
             o.remove(u"start"_s);
         });
     },
     refused + u"den är gjord av en nyare Kurvlek (filversion 2; den här Kurvlek läser "
               u"filversion 1)."_s},
    {"version_zero", [] { return edited([](QJsonObject &o) { o[u"version"_s] = 0; }); },
     refused + u"filversionen 0 finns inte."_s},
    {"missing_key", [] { return edited([](QJsonObject &o) { o.remove(u"gold"_s); }); },
     refused + u"nyckeln \"gold\" saknas i bana.json."_s},
    {"text_as_bool", [] { return edited([](QJsonObject &o) { o[u"log"_s] = u"ja"_s; }); },
     refused + u"\"log\" i bana.json ska vara true eller false."_s},
    {"fraction_as_integer",
     [] {
         return edited([](QJsonObject &o) {
             o[u"start"_s] = QJsonObject{{u"x"_s, 10.5}, {u"y"_s, 20}, {u"heading"_s, 90}};
         });
     },
     refused + u"\"start.x\" i bana.json ska vara ett heltal."_s},
    {"barrier_not_object",
     [] { return edited([](QJsonObject &o) { o[u"barriers"_s] = QJsonArray{5}; }); },
     refused + u"\"barriers[0]\" i bana.json ska vara ett objekt."_s},
    {"sample_line_not_text",
     [] { return edited([](QJsonObject &o) {
              // Messages about the JSON itself count from 0, so the second line is "sample[1]".
              // Messages about the content of a line count from 1, as a person would.
              o[u"sample"_s] = QJsonArray{u"Lasta"_s, 1};
          }); },
     refused + u"\"sample[1]\" i bana.json ska vara en text."_s},
    // The description's bounds, each at its limit and one past it.
    {"no_name", [] { return edited([](QJsonObject &o) { o[u"name"_s] = u"  "_s; }); },
     refused + u"banan har inget namn."_s},
    {"name_at_limit",
     [] { return edited([](QJsonObject &o) { o[u"name"_s] = QString(4000, u'ö'); }); },
     {}},
    {"hint_past_limit",
     [] { return edited([](QJsonObject &o) { o[u"hint"_s] = QString(4001, u'ö'); }); },
     refused + u"texten i \"hint\" är längre än 4000 tecken."_s},
    // Characters are counted as a person counts them: "🚚" is one, not two UTF-16 units.
    {"trucks_at_limit",
     [] { return edited([](QJsonObject &o) { o[u"task"_s] = u"🚚"_s.repeated(4000); }); },
     {}},
    {"trucks_past_limit",
     [] { return edited([](QJsonObject &o) { o[u"author"_s] = u"🚚"_s.repeated(4001); }); },
     refused + u"texten i \"author\" är längre än 4000 tecken."_s},
    {"sample_line_of_trucks_at_limit",
     [] {
         // A truck takes two UTF-16 units, so this line has 8000 units and 4000 characters.
         // Counting QString::size() would refuse it.
         return edited([](QJsonObject &o) { o[u"sample"_s] = QJsonArray{u"🚚"_s.repeated(4000)}; });
     },
     {}},
    {"sample_line_of_trucks_past_limit",
     [] {
         return edited([](QJsonObject &o) { o[u"sample"_s] = QJsonArray{u"🚚"_s.repeated(4001)}; });
     },
     refused + u"rad 1 av exempellösningen är längre än 4000 tecken."_s},
    {"sample_at_limit", [] { return withSample(2000); }, {}},
    {"sample_past_limit", [] { return withSample(2001); },
     refused + u"exempellösningen har 2001 rader, men högst 2000 är tillåtna."_s},
    {"sample_line_at_limit", [] { return withSample(2, 4000); }, {}},
    {"sample_line_past_limit", [] { return withSample(2, 4001); },
     refused + u"rad 1 av exempellösningen är längre än 4000 tecken."_s},
    {"sample_line_break",
     [] {
         return edited([](QJsonObject &o) {
             // The break sits inside one array element, which would show as two program lines and
             // shift the number of every line after it.
             o[u"sample"_s] = QJsonArray{u"Lasta"_s, u"Kör framåt(10)\nLasta"_s};
         });
     },
     refused + u"rad 2 av exempellösningen innehåller en radbrytning."_s},
    {"heading_at_limit", [] { return withStart(10, 20, 345); }, {}},
    {"heading_past_limit", [] { return withStart(10, 20, 360); },
     refused + u"startriktningen 360 är ingen multipel av 15 från 0 till 345."_s},
    {"heading_between", [] { return withStart(10, 20, 7); },
     refused + u"startriktningen 7 är ingen multipel av 15 från 0 till 345."_s},
    {"heading_below", [] { return withStart(10, 20, -15); },
     refused + u"startriktningen -15 är ingen multipel av 15 från 0 till 345."_s},
    {"gold_at_limit", [] { return edited([](QJsonObject &o) { o[u"gold"_s] = 1000; }); }, {}},
    {"gold_past_limit", [] { return edited([](QJsonObject &o) { o[u"gold"_s] = 1001; }); },
     refused + u"guldgränsen 1001 ligger inte mellan 1 och 1000."_s},
    {"gold_below", [] { return edited([](QJsonObject &o) { o[u"gold"_s] = 0; }); },
     refused + u"guldgränsen 0 ligger inte mellan 1 och 1000."_s},
    {"no_barriers",
     [] { return edited([](QJsonObject &o) { o[u"barriers"_s] = QJsonArray{}; }); },
     {}},
    {"barriers_past_limit",
     [] {
         return edited([](QJsonObject &o) {
             // The barrier is valid and used three times, so the count is the one thing wrong.
             const QJsonObject b{{u"x"_s, 0}, {u"y"_s, 0}, {u"phase"_s, 0}};
             o[u"barriers"_s] = QJsonArray{b, b, b};
         });
     },
     refused + u"den har 3 bommar, men en bana kan ha högst 2."_s},
    {"barrier_turned",
     [] {
         return edited([](QJsonObject &o) {
             o[u"barriers"_s] = QJsonArray{
                 QJsonObject{{u"x"_s, 5}, {u"y"_s, 5}, {u"phase"_s, 0}, {u"turned"_s, true}}};
         });
     },
     {}},
    {"barrier_turned_not_bool",
     [] {
         // The first barrier lacks the key and is accepted; the second has the number 1, which is
         // not taken for true. The index in the message must point to the second.
         return edited([](QJsonObject &o) {
             o[u"barriers"_s] = QJsonArray{
                 QJsonObject{{u"x"_s, 5}, {u"y"_s, 5}, {u"phase"_s, 0}},
                 QJsonObject{{u"x"_s, 5}, {u"y"_s, 5}, {u"phase"_s, 0}, {u"turned"_s, 1}}};
         });
     },
     refused + u"\"barriers[1].turned\" i bana.json ska vara true eller false."_s},
    // The ladder of hints and when it is offered.
    {"hints_not_list",
     [] { return edited([](QJsonObject &o) { o[u"hints"_s] = u"Titta på bommen."_s; }); },
     refused + u"\"hints\" i bana.json ska vara en lista."_s},
    {"hint_rung_not_text",
     [] { return edited([](QJsonObject &o) { o[u"hints"_s] = QJsonArray{u"Titta."_s, 2}; }); },
     refused + u"\"hints[1]\" i bana.json ska vara en text."_s},
    {"three_hints_at_limit",
     [] {
         return edited([](QJsonObject &o) { o[u"hints"_s] = QJsonArray{u"a"_s, u"b"_s, u"c"_s}; });
     },
     {}},
    {"four_hints",
     [] {
         // Short valid texts, so only their number can be the reason.
         return edited([](QJsonObject &o) {
             o[u"hints"_s] = QJsonArray{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
         });
     },
     refused + u"den har 4 ledtrådar, men en bana kan ha högst 3."_s},
    {"hint_rung_past_limit",
     [] {
         return edited([](QJsonObject &o) {
             // The first rung is fine, so the message has to name the index of the one that is too
             // long.
             o[u"hints"_s] = QJsonArray{u"a"_s, u"🚚"_s.repeated(4001)};
         });
     },
     refused + u"texten i \"hints[1]\" är längre än 4000 tecken."_s},
    {"hint_after_at_low_limit",
     [] { return edited([](QJsonObject &o) { o[u"hintAfter"_s] = 1; }); }, {}},
    {"hint_after_at_high_limit",
     [] { return edited([](QJsonObject &o) { o[u"hintAfter"_s] = 20; }); }, {}},
    {"hint_after_zero", [] { return edited([](QJsonObject &o) { o[u"hintAfter"_s] = 0; }); },
     refused + u"antalet misslyckade körningar före första ledtråden (\"hintAfter\") är 0, men "
               u"ska ligga mellan 1 och 20."_s},
    {"hint_after_past_limit",
     [] { return edited([](QJsonObject &o) { o[u"hintAfter"_s] = 21; }); },
     refused + u"antalet misslyckade körningar före första ledtråden (\"hintAfter\") är 21, men "
               u"ska ligga mellan 1 och 20."_s},
    {"hint_after_as_text",
     [] { return edited([](QJsonObject &o) { o[u"hintAfter"_s] = u"2"_s; }); },
     refused + u"\"hintAfter\" i bana.json ska vara ett heltal."_s},
    {"phase_at_limit", [] { return withPhase(51); }, {}},
    {"phase_past_limit", [] { return withPhase(52); },
     refused + u"fasen 52 för bom 1 ligger inte mellan 0 och 51."_s},
    {"phase_below", [] { return withPhase(-1); },
     refused + u"fasen -1 för bom 1 ligger inte mellan 0 och 51."_s},
    // The pictures: kind and size from the header, before any pixel is decoded.
    {"start_at_far_corner", [] { return withStart(39, 29, 0); }, {}},
    {"start_past_right", [] { return withStart(40, 29, 0); },
     refused + u"startpunkten (40, 29) ligger utanför bilden, som är 40 × 30 bildpunkter."_s},
    {"start_above", [] { return withStart(10, -1, 0); },
     refused + u"startpunkten (10, -1) ligger utanför bilden, som är 40 × 30 bildpunkter."_s},
    {"barrier_outside",
     [] {
         return edited([](QJsonObject &o) {
             // Rows run from 0 to 29 in a picture 30 high, so y = 30 is the first one outside. The
             // message counts barriers from 1.
             o[u"barriers"_s] = QJsonArray{QJsonObject{{u"x"_s, 5}, {u"y"_s, 5}, {u"phase"_s, 0}},
                                           QJsonObject{{u"x"_s, 5}, {u"y"_s, 30}, {u"phase"_s, 0}}};
         });
     },
     refused + u"bom 2 vid (5, 30) ligger utanför bilden, som är 40 × 30 bildpunkter."_s},
    {"picture_bmp",
     [] {
         // The member keeps its name ending in .png. The refusal shows that the kind is judged by
         // the bytes and not by the name.
         return trackFile(json(description()), encoded(smallPicture(), "BMP"),
                          encoded(smallMask(), "PNG"));
     },
     refused + u"bilden \"bild.png\" är varken PNG eller JPEG."_s},
    {"mask_jpeg",
     [] {
         // JPEG is allowed for the picture but not for the mask, whose exact colours carry the
         // rules of the track and would be blurred by lossy packing.
         return trackFile(json(description()), encoded(smallPicture(), "PNG"),
                          encoded(smallMask(), "JPEG"));
     },
     refused + u"masken \"mask.png\" är ingen PNG-bild."_s},
    {"mask_of_other_size",
     [] {
         // One column more is enough to be refused, since each pixel of the mask stands for the
         // pixel at the same place in the picture.
         return trackFile(json(description()), encoded(smallPicture(), "PNG"),
                          encoded(smallMask(41, 30), "PNG"));
     },
     refused + u"masken \"mask.png\" är 41 × 30 bildpunkter men bilden 40 × 30; de ska vara lika "
               u"stora."_s},
    {"picture_without_pixels",
     [] {
         // The header is right and the size matches the mask, so the fault comes to light only
         // when the pixels are decoded.
         return trackFile(json(description()), declaredPng(40, 30), encoded(smallMask(), "PNG"));
     },
     refused + u"bilden \"bild.png\" kunde inte avkodas."_s},
    {"picture_declared_huge",
     [] {
         // Decoded at 4 bytes a pixel this would take 3.6 GB. The file itself is tiny, so its size
         // gives no warning and the declared size has to be checked first.
         return trackFile(json(description()), declaredPng(30000, 30000),
                          encoded(smallMask(), "PNG"));
     },
     refused + u"bilden \"bild.png\" är 30000 × 30000 bildpunkter, men högst 4096 × 4096 är "
               u"tillåtet."_s},
    // A JPEG whose decoding would take minutes for its many scans or segments.
    {"picture_scans_at_limit", [] { return jpegTrack(jpegmarkers::maxScans); }, {}},
    {"picture_scans_past_limit", [] { return jpegTrack(jpegmarkers::maxScans + 1); },
     refused + u"bilden \"bild.jpg\" är delad i fler än 50 genomgångar, fler än någon kamera "
               u"eller något bildprogram gör."_s},
    {"picture_of_many_comments", [] { return jpegTrack(10, jpegmarkers::maxMarkers); },
     refused + u"bilden \"bild.jpg\" har fler än 500 markörer, fler än någon kamera eller "
               u"något bildprogram skriver."_s},
    {"picture_at_limit",
     [] {
         // At one bit a pixel the image takes 4096 * 4096 / 8 bytes, 2 MB, which keeps the largest
         // allowed size cheap to build. The same image serves as the mask, so the two sizes agree.
         QImage blank(4096, 4096, QImage::Format_Mono);
         blank.fill(1);
         return trackFile(json(description()), encoded(blank, "PNG"), encoded(blank, "PNG"));
     },
     {}},
    {"picture_past_limit",
     [] {
         // Only the width is past the limit, by one pixel. The mask does not fit this size either,
         // but the limit is what gets reported.
         return trackFile(json(description()), declaredPng(4097, 30), encoded(smallMask(), "PNG"));
     },
     refused + u"bilden \"bild.png\" är 4097 × 30 bildpunkter, men högst 4096 × 4096 är "
               u"tillåtet."_s},
};

// Empty, since a case carries all it needs in its parameter. The class gives the tests their name
// and ties them to the table.
class DamagedFile : public testing::TestWithParam<Case>
{
};

TEST_P(DamagedFile, IsRefusedWithItsOwnMessage)
{
    const QByteArray file = GetParam().file();
    // The result holds either the track or, as a QString, the sentence to show the user.
    auto result = trackfile::read(file);
    if (GetParam().message.isEmpty()) {
        if (const auto *problem = std::get_if<QString>(&result))
            FAIL() << problem->toStdString();
    } else {
        // Has to be fatal: std::get below would throw if the file had been read after all.
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << "the file was read";
        // Compared as std::string so that a mismatch prints both messages as text.
        EXPECT_EQ(std::get<QString>(result).toStdString(), GetParam().message.toStdString());
    }
}

// Names each test after its case, so a failure can be found and run alone without counting rows in
// the table.
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(TrackFile, DamagedFile, testing::ValuesIn(cases), caseName);

// ---- Round trips.

TrackData sampleTrack()
{
    // Several values sit at the edge of what is allowed: the start in a corner, the highest
    // heading, the highest gold limit and the last phase. A slip at a limit in either writing or
    // reading would show up in the round trip.
    TrackData t;
    t.name = u"Skogsvägen 😀"_s;
    t.author = u"Åsa Öberg"_s;
    // A line break is allowed in the task, unlike in a line of the sample.
    t.task = u"Hämta stocken och kör till det gröna.\nAkta bommarna."_s;
    t.hints = {u"Titta på bommen."_s, u"Bommen öppnar efter fyra sekunder."_s};
    t.hintAfter = 5;
    t.picture = smallPicture();
    t.mask = smallMask();
    t.start = QPoint(39, 0);
    t.startDir = 345;
    t.gold = 1000;
    t.getLog = true;
    t.barriers = {{QPoint(0, 29), 0}, {QPoint(12, 3), 51}};
    // The empty line in the middle must survive, or the lines after it would get other numbers.
    t.sample = {u"Kör framåt(100)"_s, QString(), u"Sväng höger(90)"_s};
    return t;
}

// For files that must be readable. On a refusal it reports the message and hands back an empty
// track, so the caller goes on and its own comparisons fail as well.
TrackData readOk(const QByteArray &file)
{
    auto result = trackfile::read(file);
    if (const auto *problem = std::get_if<QString>(&result)) {
        ADD_FAILURE() << problem->toStdString();
        return {};
    }
    return std::get<TrackData>(std::move(result));
}

/// The same track, the pictures compared pixel by pixel whatever format they were decoded to.
void expectSameTrack(TrackData read, TrackData written)
{
    // Decoding may choose another pixel format than the one written, and images of different
    // formats can compare as unequal though they look the same.
    EXPECT_EQ(read.picture.convertToFormat(QImage::Format_ARGB32),
              written.picture.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(read.mask.convertToFormat(QImage::Format_ARGB32),
              written.mask.convertToFormat(QImage::Format_ARGB32));
    // The pictures have been compared by now and are emptied on both sides, so the comparison of
    // the whole struct covers the other fields without the pixel format getting in the way. This
    // is why the tracks are taken by value.
    read.picture = written.picture = read.mask = written.mask = QImage();
    EXPECT_EQ(read, written);
}

TEST(TrackFile, WrittenTrackIsReadBackTheSame)
{
    const TrackData track = sampleTrack();
    const QByteArray file = trackfile::write(track);
    expectSameTrack(readOk(file), track);
    // Equal bytes mean the file may hold nothing that changes from one writing to the next, such
    // as the time it was made.
    EXPECT_EQ(trackfile::write(readOk(file)), file) << "the same track gives the same bytes";

    // The opposite end: empty lists, no log, the lowest gold limit and the default for hintAfter,
    // so values that may be left out of the file must come back as well.
    TrackData bare = track;
    bare.barriers.clear();
    bare.sample.clear();
    bare.getLog = false;
    bare.hints.clear();
    bare.hintAfter = trackfile::defaultHintAfter;
    bare.gold = 1;
    expectSameTrack(readOk(trackfile::write(bare)), bare);
}

// A turned barrier: the key is written only for a barrier that is turned, so a track without one
// gives the file it always gave, and a file without the key reads as not turned.
TEST(TrackFile, TurnedBarrierIsWrittenOnlyWhenTurned)
{
    // Opens the archive with libzip and not with trackfile::read, which could hide whether a key
    // was written or filled in with its default.
    const auto barriersOf = [](const QByteArray &file) {
        // The 0 tells libzip not to free the buffer. The bytes stay with the QByteArray, which
        // must live until the archive is closed.
        zip_source_t *source =
            zip_source_buffer_create(file.constData(), zip_uint64_t(file.size()), 0, nullptr);
        zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, nullptr);
        zip_file_t *member = zip_fopen(archive, "bana.json", 0);
        // Room for 64 KB of description, then cut to what was read. A longer bana.json would be
        // cut off and would not parse.
        QByteArray bytes(1 << 16, Qt::Uninitialized);
        bytes.truncate(qsizetype(zip_fread(member, bytes.data(), zip_uint64_t(bytes.size()))));
        zip_fclose(member);
        // Lets go of the archive and its source without writing anything. The member has to be
        // closed first.
        zip_discard(archive);
        return QJsonDocument::fromJson(bytes).object()[u"barriers"_s].toArray();
    };
    TrackData track = sampleTrack();
    ASSERT_FALSE(track.barriers[0].turned) << "not turned unless said";
    const QJsonArray plain = barriersOf(trackfile::write(track));
    for (const QJsonValue b : plain)
        EXPECT_FALSE(b.toObject().contains(u"turned"_s));

    // One of the two barriers is turned, so the file must show that the key is decided for each
    // barrier and not for the whole track.
    track.barriers[1].turned = true;
    const QByteArray file = trackfile::write(track);
    const QJsonArray turned = barriersOf(file);
    EXPECT_FALSE(turned[0].toObject().contains(u"turned"_s));
    EXPECT_EQ(turned[1].toObject().value(u"turned"_s), QJsonValue(true));
    const TrackData back = readOk(file);
    EXPECT_FALSE(back.barriers[0].turned);
    EXPECT_TRUE(back.barriers[1].turned);
    expectSameTrack(back, track);

    // The file's own description, which has no such key, and one that says false.
    EXPECT_FALSE(readOk(trackFile()).barriers[1].turned);
    // An explicit false must read the same as a missing key.
    QJsonObject saysFalse = description();
    saysFalse[u"barriers"_s] =
        QJsonArray{QJsonObject{{u"x"_s, 5}, {u"y"_s, 5}, {u"phase"_s, 0}, {u"turned"_s, false}}};
    EXPECT_FALSE(readOk(trackFile(saysFalse)).barriers[0].turned);
    // Turning changes only the drawing: the same track.
    EXPECT_EQ(trackfile::versionOf(track), trackfile::versionOf(sampleTrack()));
}

// The ladder: an older file's one hint is its first rung, a file with a ladder keeps its first
// rung as "hint" for an older Kurvlek, and a track without a ladder writes neither new key.
TEST(TrackFile, TheLadderOfHintsKeepsOlderFilesReadable)
{
    // Reads the written keys straight from the archive, so defaults filled in by the reader cannot
    // be mistaken for keys in the file.
    const auto descriptionOf = [](const QByteArray &file) {
        zip_source_t *source =
            zip_source_buffer_create(file.constData(), zip_uint64_t(file.size()), 0, nullptr);
        zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, nullptr);
        zip_file_t *member = zip_fopen(archive, "bana.json", 0);
        QByteArray bytes(1 << 16, Qt::Uninitialized);
        bytes.truncate(qsizetype(zip_fread(member, bytes.data(), zip_uint64_t(bytes.size()))));
        zip_fclose(member);
        zip_discard(archive);
        return QJsonDocument::fromJson(bytes).object();
    };
    // An undefined value marks a key to be left out. An empty array would not do, since a row
    // needs to tell an empty ladder from no ladder.
    const QJsonValue none(QJsonValue::Undefined);
    const struct
    {
        const char *what;
        QJsonValue hint, hints, hintAfter; ///< undefined: the key is left out
        QStringList ladder;
        int after;
    } ladders[] = {
        {"an older file without a hint", u""_s, none, none, {}, 2},
        {"an older file's hint", u"Sväng tidigt."_s, none, none, {u"Sväng tidigt."_s}, 2},
        {"a ladder", u"Titta."_s, QJsonArray{u"Titta."_s, u"Mät."_s, u"Kör."_s}, 4,
         {u"Titta."_s, u"Mät."_s, u"Kör."_s}, 4},
        {"the ladder counts over the hint", u"Gammal."_s, QJsonArray{u"Ny."_s}, none, {u"Ny."_s}, 2},
        {"an empty ladder", u"Gammal."_s, QJsonArray(), none, {}, 2},
        {"blank rungs are left out", u""_s, QJsonArray{u" "_s, u"Mät."_s, u""_s}, none, {u"Mät."_s}, 2},
    };
    for (const auto &c : ladders) {
        SCOPED_TRACE(c.what);
        QJsonObject o = description();
        o[u"hint"_s] = c.hint;
        // Assigned only when there is something to say, so the file of an older version is copied
        // with the key truly absent.
        if (!c.hints.isUndefined())
            o[u"hints"_s] = c.hints;
        if (!c.hintAfter.isUndefined())
            o[u"hintAfter"_s] = c.hintAfter;
        const TrackData track = readOk(trackFile(o));
        EXPECT_EQ(track.hints, c.ladder);
        EXPECT_EQ(track.hintAfter, c.after);

        const QJsonObject written = descriptionOf(trackfile::write(track));
        // value(0) is an empty string for an empty ladder, so one check covers both: the first
        // rung is written as "hint", or nothing is.
        EXPECT_EQ(written.value(u"hint"_s).toString(), c.ladder.value(0));
        // The key is expected when there are rungs or when the count differs from 2. The row with
        // the empty ladder and the count 2 must thus be written without it, and its old hint must
        // not return on reading.
        EXPECT_EQ(written.contains(u"hints"_s), !c.ladder.isEmpty() || c.after != 2);
        EXPECT_EQ(readOk(trackfile::write(track)).hints, c.ladder);
    }
}

TEST(TrackFile, JpegPictureIsKeptWhileItShowsThePicture)
{
    TrackData track = sampleTrack();
    track.pictureJpeg = encoded(smallPicture(), "JPEG");
    // The picture is decoded from the JPEG's own bytes, since lossy packing changes pixels. Set to
    // smallPicture() it would not match what the JPEG shows, and the bytes would not be kept.
    track.picture = QImage::fromData(track.pictureJpeg, "JPEG");

    const QByteArray file = trackfile::write(track);
    // Finding the whole run of bytes in the archive shows that the JPEG was neither encoded again,
    // which would cost quality at each save, nor packed.
    EXPECT_TRUE(file.contains(track.pictureJpeg)) << "the JPEG is stored as it is";
    const TrackData back = readOk(file);
    EXPECT_EQ(back.pictureJpeg, track.pictureJpeg);
    EXPECT_EQ(back.picture, track.picture);

    // Painted on after reading: the JPEG no longer shows it, so the picture goes as PNG.
    TrackData painted = back;
    // A single changed pixel must be enough to drop the JPEG, or the painting would be lost when
    // the file is saved.
    painted.picture.setPixel(0, 0, qRgb(1, 2, 3));
    const TrackData repainted = readOk(trackfile::write(painted));
    EXPECT_TRUE(repainted.pictureJpeg.isEmpty());
    EXPECT_EQ(repainted.picture.convertToFormat(QImage::Format_ARGB32),
              painted.picture.convertToFormat(QImage::Format_ARGB32));
}

// The version follows the pictures and the rules, not the texts: a track renamed or given another
// task is the same version, one with a pixel of wall or a barrier's start moved is another. It
// survives the file, a JPEG picture by its own bytes.
TEST(TrackFile, VersionIsThePicturesAndTheRules)
{
    const TrackData track = sampleTrack();
    const QString id = trackfile::versionOf(track);
    // 64 characters, of which the first 32 serve as the id of a track that has none of its own.
    EXPECT_EQ(id.size(), 64);

    // The same track: other texts, the mask in another format, the track read back.
    TrackData renamed = track;
    renamed.name = u"Annan"_s;
    renamed.author = renamed.task = QString();
    renamed.hints = {u"Mät."_s};
    renamed.hintAfter = 7;
    renamed.sample = {u"Lasta"_s};
    // The id and the draft flag are left out of the version like the texts, so marking a track as
    // finished does not make it another one.
    renamed.id = randomid::make();
    renamed.draft = true;
    TrackData indexed = track;
    // The mask has six colours, so an indexed copy loses none of them. The version must come from
    // the colours and not from how they are laid out in memory.
    indexed.mask = track.mask.convertToFormat(QImage::Format_Indexed8);
    // Makes sure the conversion took place, as the comparison would otherwise hold for an
    // unchanged copy.
    ASSERT_EQ(indexed.mask.format(), QImage::Format_Indexed8);
    TrackData argb = track;
    argb.mask = track.mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const TrackData &same : {renamed, indexed, argb, readOk(trackfile::write(track))})
        EXPECT_EQ(trackfile::versionOf(same), id);

    // Another track: one pixel, one rule.
    const std::pair<const char *, std::function<void(TrackData &)>> changes[] = {
        {"mask pixel", [](TrackData &t) { t.mask.setPixel(39, 29, qRgb(0, 255, 0)); }},
        {"picture pixel", [](TrackData &t) { t.picture.setPixel(0, 0, qRgb(1, 2, 3)); }},
        {"start", [](TrackData &t) { t.start.rx() -= 1; }},
        {"heading", [](TrackData &t) { t.startDir = 330; }},
        {"gold", [](TrackData &t) { t.gold = 999; }},
        {"log", [](TrackData &t) { t.getLog = false; }},
        {"barrier phase", [](TrackData &t) { t.barriers[1].phase = 50; }},
        {"barrier place", [](TrackData &t) { t.barriers[0].corner.ry() -= 1; }},
        {"one barrier less", [](TrackData &t) { t.barriers.removeLast(); }},
        {"the picture as JPEG", [](TrackData &t) { t.pictureJpeg = encoded(t.picture, "JPEG"); }},
    };
    for (const auto &[what, change] : changes) {
        // Starts from the untouched track each time, so each row shows that its one change is
        // enough.
        TrackData other = track;
        change(other);
        EXPECT_NE(trackfile::versionOf(other), id) << what;
    }

    // A run of one colour that ends a pixel further on.
    TrackData shifted = track;
    // Pixel (1, 5) is white road, so (2, 5) turns black. The condition picks the colour opposite
    // to the neighbour, which guarantees a change of colour between the two.
    shifted.mask.setPixel(
        2, 5, shifted.mask.pixel(1, 5) == qRgb(0, 0, 0) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    EXPECT_NE(trackfile::versionOf(shifted), id);

    // A JPEG picture counts by its bytes, which the file keeps.
    TrackData jpeg = track;
    jpeg.pictureJpeg = encoded(smallPicture(), "JPEG");
    jpeg.picture = QImage::fromData(jpeg.pictureJpeg, "JPEG");
    // Both sides hold the same JPEG bytes, so the version is stable over saving and reading even
    // though the pixels were decoded anew.
    EXPECT_EQ(trackfile::versionOf(readOk(trackfile::write(jpeg))), trackfile::versionOf(jpeg));
}

// The id is the track's through all its versions; a file written before ids stands in with its
// version, which is also what the editor gives it as its id. Both keys are written only when they
// say something, so an older file reads and writes back as it was.
TEST(TrackFile, IdAndDraftAreKeptAndWrittenOnlyWhenTheySaySomething)
{
    // The description has neither key, so it stands for a file made before they existed, and
    // reading it must leave the id empty and not make one up.
    const TrackData old = readOk(trackFile());
    EXPECT_TRUE(old.id.isEmpty());
    EXPECT_FALSE(old.draft);
    EXPECT_EQ(trackfile::idOf(old), trackfile::versionOf(old).left(32));
    EXPECT_TRUE(randomid::isValid(trackfile::idOf(old)));
    const QByteArray oldBytes = trackfile::write(old);
    EXPECT_FALSE(oldBytes.contains("\"id\"")) << "no id key for a track without one";
    EXPECT_FALSE(oldBytes.contains("\"draft\""));

    TrackData track = sampleTrack();
    track.id = randomid::make();
    track.draft = true;
    const TrackData back = readOk(trackfile::write(track));
    EXPECT_EQ(back.id, track.id);
    EXPECT_TRUE(back.draft);
    EXPECT_EQ(trackfile::idOf(back), track.id);
    // Two ids made one after the other must differ, or tracks could not be told apart by them.
    EXPECT_NE(randomid::make(), track.id);

    // Wrong ids and a draft flag that is no flag are refused with the key named.
    for (const QJsonValue &bad : {QJsonValue(u"ABCDEF0123456789abcdef0123456789"_s),
                                  QJsonValue(u"abc"_s), QJsonValue(u""_s), QJsonValue(12)}) {
        QJsonObject d = description();
        d[u"id"_s] = bad;
        EXPECT_TRUE(std::holds_alternative<QString>(trackfile::read(trackFile(d))))
            << bad.toString().toStdString();
    }
    QJsonObject notAFlag = description();
    notAFlag[u"draft"_s] = u"ja"_s;
    const auto notRead = trackfile::read(trackFile(notAFlag));
    ASSERT_TRUE(std::holds_alternative<QString>(notRead));
    // Checks the opening of the message and the key in it, leaving the rest of the wording free.
    EXPECT_TRUE(std::get<QString>(notRead).startsWith(refused));
    EXPECT_TRUE(std::get<QString>(notRead).contains(u"draft"_s));
}

} // namespace
