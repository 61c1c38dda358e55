// The walk over a JPEG's marker segments that refuses a picture of too many scans before it is
// decoded.
#include "../support/jpegscans.h"
#include "core/track/jpegmarkers.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace {

/// The counts of `bytes`, walked in a buffer of exactly their size, so that a read past the end
/// is seen by the address sanitizer.
jpegmarkers::Counts countOf(const QByteArray &bytes)
{
    const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    return jpegmarkers::count(exact);
}

QImage scene()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    return image;
}

QByteArray baselineJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    scene().save(&buffer, "JPEG");
    return bytes;
}

TEST(JpegMarkers, CountsTheScansAndSegmentsOfRealPictures)
{
    const QByteArray baseline = baselineJpeg();
    const QByteArray progressive = progressiveJpeg(scene());
    const jpegmarkers::Counts one = countOf(baseline);
    EXPECT_EQ(one.scans, 1);
    const jpegmarkers::Counts several = countOf(progressive);
    EXPECT_EQ(several.scans, scansOf(progressive).size());
    EXPECT_GT(several.scans, 1);
    for (const jpegmarkers::Counts c : {one, several}) {
        EXPECT_GT(c.markers, c.scans); // the frame and the tables as well
        EXPECT_FALSE(jpegmarkers::tooMany(c));
    }

    // Bytes in the scans' data that look like markers are not counted: stuffed zeros, restart
    // markers and fill bytes. Here the data of the only scan is made of them.
    const auto scan = scansOf(baseline).front();
    QByteArray stuffed = baseline;
    const qsizetype data =
        scan.first + 2 + (uchar(baseline[scan.first + 2]) << 8 | uchar(baseline[scan.first + 3]));
    // More restart markers than the limit of markers: a picture may have one every few blocks.
    const QByteArray restarts =
        QByteArray("\xff\xd3\x34", 3).repeated(jpegmarkers::maxMarkers + 100);
    stuffed.replace(data, scan.second - data,
                    QByteArray("\x12\xff\x00", 3) + restarts + QByteArray("\x56\xff\xff", 3));
    EXPECT_EQ(countOf(stuffed).markers, one.markers);
    EXPECT_EQ(countOf(stuffed).scans, 1);
}

TEST(JpegMarkers, StopsAtTheLimitsAndAtTheEndOfThePicture)
{
    const QByteArray jpeg = progressiveJpeg(scene());
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool refused;
    };
    const Case cases[] = {
        {"scans at limit", withScans(jpeg, jpegmarkers::maxScans), false},
        {"scans past limit", withScans(jpeg, jpegmarkers::maxScans + 1), true},
        {"many scans", withScans(jpeg, 20000), true},
        {"comments up to the limit",
         withComments(jpeg, jpegmarkers::maxMarkers - countOf(jpeg).markers), false},
        {"one comment past the limit",
         withComments(jpeg, jpegmarkers::maxMarkers - countOf(jpeg).markers + 1), true},
        // What follows the end of the picture is not the picture's.
        {"scans after the end", jpeg + withScans(jpeg, 1000).mid(2), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const jpegmarkers::Counts counts = countOf(c.bytes);
        EXPECT_EQ(jpegmarkers::tooMany(counts), c.refused);
        // The walk stops as soon as a limit is passed.
        EXPECT_LE(counts.scans, jpegmarkers::maxScans + 1);
        EXPECT_LE(counts.markers, jpegmarkers::maxMarkers + 1);
    }
}

TEST(JpegMarkers, NeverReadsPastTheData)
{
    const QByteArray jpeg = withScans(progressiveJpeg(scene()), 12);
    // Every beginning of the file, so that every length and every scan is cut somewhere.
    int scans = 0;
    for (qsizetype size = 0; size <= jpeg.size(); ++size) {
        const jpegmarkers::Counts c = countOf(jpeg.first(size));
        EXPECT_GE(c.scans, scans) << size;
        scans = c.scans;
    }
    EXPECT_EQ(scans, 12);

    // Lengths that are too small or lead past the end, and bytes that are no JPEG.
    for (const QByteArray &bytes :
         {QByteArray("\xff\xd8\xff\xe0\x00\x01", 6), QByteArray("\xff\xd8\xff\xda\xff\xff", 6),
          QByteArray("\xff\xd8\xff\xfe\x00", 5), QByteArray("\xff\xd8\xff", 3),
          QByteArray("\x89PNG\r\n\x1a\n", 8), QByteArray()})
        EXPECT_EQ(countOf(bytes).scans, 0);
    // Markers without a length: a second start, and a restart outside any scan.
    EXPECT_EQ(countOf(QByteArray("\xff\xd8\xff\xd8\xff\xd0\xff\xd9", 8)).markers, 2);
}

} // namespace
