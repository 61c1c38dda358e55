#include "core/track/jpegmarkers.h"

#include <cstring>

namespace jpegmarkers {

namespace {

constexpr std::uint8_t prefix = 0xff;
constexpr std::uint8_t startOfImage = 0xd8;
constexpr std::uint8_t endOfImage = 0xd9;
constexpr std::uint8_t startOfScan = 0xda;
constexpr std::uint8_t temporary = 0x01;

bool isRestart(std::uint8_t code)
{
    return code >= 0xd0 && code <= 0xd7;
}

/// The offset of the marker that ends the entropy-coded data starting at `at`: a 0xff that is
/// neither a stuffed zero, a restart marker nor a fill byte. The size when there is none.
std::size_t endOfEntropyData(std::span<const std::uint8_t> data, std::size_t at)
{
    while (at < data.size()) {
        const void *found = std::memchr(data.data() + at, prefix, data.size() - at);
        if (!found)
            return data.size();
        at = std::size_t(static_cast<const std::uint8_t *>(found) - data.data());
        if (at + 1 >= data.size())
            return data.size();
        const std::uint8_t next = data[at + 1];
        if (next == 0x00 || isRestart(next))
            at += 2;
        else if (next == prefix)
            at += 1;
        else
            return at;
    }
    return data.size();
}

} // namespace

Counts count(std::span<const std::uint8_t> data)
{
    Counts c;
    if (data.size() < 2 || data[0] != prefix || data[1] != startOfImage)
        return c;
    std::size_t at = 2;
    while (at < data.size() && !tooMany(c)) {
        // Between segments the decoder skips anything up to the next 0xff, and fill bytes.
        while (at < data.size() && data[at] != prefix)
            ++at;
        while (at < data.size() && data[at] == prefix)
            ++at;
        if (at >= data.size())
            break;
        const std::uint8_t code = data[at++];
        if (code == 0x00)
            continue;
        if (code == endOfImage)
            break;
        ++c.markers;
        if (code == startOfImage || code == temporary || isRestart(code))
            continue; // no length follows
        if (data.size() - at < 2)
            break;
        const std::size_t length = std::size_t(data[at]) << 8 | data[at + 1];
        if (length < 2 || length > data.size() - at)
            break;
        at += length;
        if (code == startOfScan) {
            ++c.scans;
            at = endOfEntropyData(data, at);
        }
    }
    return c;
}

} // namespace jpegmarkers
