#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>

/// JPEGs with more scans or marker segments than any camera writes, made from a real
/// progressive JPEG as an attacker would make them.

/// `picture` written as a progressive JPEG.
inline QByteArray progressiveJpeg(const QImage &picture, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(quality);
    writer.write(picture);
    return bytes;
}

/// Where each scan of a well-formed JPEG lies: from its SOS marker to the marker after its data.
inline QList<std::pair<qsizetype, qsizetype>> scansOf(const QByteArray &jpeg)
{
    QList<std::pair<qsizetype, qsizetype>> scans;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xff) {
        const uchar code = uchar(jpeg[at + 1]);
        if (code == 0xd9)
            break;
        const qsizetype length = uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]);
        qsizetype end = at + 2 + length;
        if (code == 0xda) {
            while (end + 1 < jpeg.size() &&
                   !(uchar(jpeg[end]) == 0xff && uchar(jpeg[end + 1]) != 0 &&
                     (uchar(jpeg[end + 1]) < 0xd0 || uchar(jpeg[end + 1]) > 0xd7)))
                ++end;
            scans.append({at, end});
        }
        at = end;
    }
    return scans;
}

/// `jpeg` with its largest scan repeated right after itself until it has `scans` scans; the
/// decoder takes every copy (with the tables in force there) as one more pass over the picture.
inline QByteArray withScans(const QByteArray &jpeg, int scans)
{
    const auto all = scansOf(jpeg);
    auto largest = all.front();
    for (const auto &s : all)
        if (s.second - s.first > largest.second - largest.first)
            largest = s;
    const QByteArray scan = jpeg.mid(largest.first, largest.second - largest.first);
    QByteArray copies;
    for (qsizetype n = all.size(); n < scans; ++n)
        copies += scan;
    QByteArray result = jpeg;
    result.insert(largest.second, copies);
    return result;
}

/// `jpeg` with `count` short comment segments right after its start.
inline QByteArray withComments(const QByteArray &jpeg, int count)
{
    QByteArray comments;
    for (int n = 0; n < count; ++n)
        comments += QByteArray("\xff\xfe\x00\x04hi", 6);
    QByteArray result = jpeg;
    result.insert(2, comments);
    return result;
}
