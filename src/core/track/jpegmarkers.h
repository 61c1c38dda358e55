#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

/// A walk over the marker segments of a JPEG, before anything is decoded. A JPEG may be split
/// into scans, and the decoder passes over every block of the picture once for each of them: a
/// file of a few kilobytes with thousands of scans takes minutes to decode, as one with
/// thousands of comment segments takes long to take apart. Counting the segments takes a
/// fraction of a millisecond, so a picture with more of them than any camera or editor writes
/// is refused before the decoder sees it.
///
/// Plain C++ on the bytes: every length is checked against the data before it is followed.
namespace jpegmarkers {

/// The most scans (SOS segments) a picture may have. A baseline JPEG has one scan, or one for
/// each colour (three or four); libjpeg's progressive script writes ten, and programs that tune
/// their scans write at most about twenty. Fifty leaves room for any of them, and a picture
/// of 4 096 × 4 096 with fifty scans of the heaviest kind still decodes within two seconds
/// (bench/bench_jpegscans.cpp).
inline constexpr int maxScans = 50;
/// The most marker segments other than the scans' restart markers. A camera's picture has about
/// a dozen (its tables, EXIF, a colour profile, a few of XMP); a colour profile or XMP too large
/// for one segment is split into more, but seldom into more than a few dozen.
inline constexpr int maxMarkers = 500;

struct Counts
{
    int scans = 0;
    int markers = 0; ///< every segment counted, the scans included
};

/// The scans and markers of `jpeg` up to its end (EOI) or the end of the data, stopping as soon
/// as either passes its limit. Bytes that are no JPEG give no counts.
Counts count(std::span<const std::uint8_t> jpeg);

/// Whether a picture with these counts is refused.
inline bool tooMany(Counts c)
{
    return c.scans > maxScans || c.markers > maxMarkers;
}

} // namespace jpegmarkers
