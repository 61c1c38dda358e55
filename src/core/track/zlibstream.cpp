#include "core/track/zlibstream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <zlib.h>

namespace zlibstream {

namespace {

constexpr int maxBits = 15;   ///< the longest Huffman code DEFLATE has
constexpr int tableBits = 10; ///< codes up to this long are found in one look

constexpr std::array<uint16_t, 29> lengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                              15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                              67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> distanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> distanceExtra{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

/// The bits of the stream, lowest first. Past its end it reads zeros and counts them, so that
/// a stream cut short is found at the end rather than at every read.
class Bits
{
public:
    explicit Bits(QByteArrayView bytes)
        : data_(reinterpret_cast<const uint8_t *>(bytes.data())), size_(size_t(bytes.size()))
    {
    }

    uint32_t peek(int n)
    {
        if (count_ < n)
            refill();
        return uint32_t(buffer_ & ((uint64_t(1) << n) - 1));
    }
    void drop(int n)
    {
        buffer_ >>= n;
        count_ -= n;
    }
    uint32_t take(int n)
    {
        const uint32_t v = peek(n);
        drop(n);
        return v;
    }
    /// To the next whole byte, for a stored block and the end of the stream.
    void align() { drop(count_ % 8); }
    /// The whole byte next, or -1 past the end. Only after align().
    int byte()
    {
        if (count_ >= 8)
            return int(take(8));
        if (next_ < size_)
            return data_[next_++];
        overrun_ = true;
        return -1;
    }
    /// `n` whole bytes copied to `out`. Only after align().
    bool bytes(uint8_t *out, size_t n)
    {
        while (n > 0 && count_ >= 8) {
            *out++ = uint8_t(take(8));
            --n;
        }
        if (n > size_ - next_)
            return false;
        std::memcpy(out, data_ + next_, n);
        next_ += n;
        return true;
    }
    /// Whether more was read than there is.
    bool overrun() const { return overrun_ || padding_ > count_; }
    /// Whether every byte of the stream has been read (and nothing more).
    bool atEnd() const { return next_ == size_ && count_ == padding_ && !overrun(); }

private:
    void refill()
    {
        while (count_ <= 56) {
            if (next_ < size_) {
                buffer_ |= uint64_t(data_[next_++]) << count_;
            } else {
                padding_ += 8;
            }
            count_ += 8;
        }
    }

    const uint8_t *data_;
    size_t size_;
    size_t next_ = 0;
    uint64_t buffer_ = 0;
    int count_ = 0;
    int padding_ = 0; ///< bits of zeros in the buffer that are past the end
    bool overrun_ = false;
};

/// A canonical Huffman code: the short codes in one table, the longer ones counted as RFC 1951
/// gives them.
class Code
{
public:
    /// False for lengths that give no prefix code, as zlib judges them: more codes of a length
    /// than there is room for, or room left over, which only a code of a single one-bit symbol
    /// (not the code of the code lengths) or a code of no symbols at all may have. A pattern
    /// that is no code is an error when it is met.
    bool build(const uint8_t *lengths, int symbols, bool ofCodeLengths = false)
    {
        counts_.fill(0);
        for (int s = 0; s < symbols; ++s)
            ++counts_[lengths[s]];
        counts_[0] = 0;
        int left = 1;
        int longest = 0;
        for (int len = 1; len <= maxBits; ++len) {
            left = 2 * left - counts_[len];
            if (left < 0)
                return false;
            if (counts_[len] != 0)
                longest = len;
        }
        if (left > 0 && longest != 0 && (ofCodeLengths || longest != 1))
            return false;
        std::array<int, maxBits + 2> offsets{};
        for (int len = 1; len <= maxBits; ++len)
            offsets[len + 1] = offsets[len] + counts_[len];
        for (int s = 0; s < symbols; ++s)
            if (lengths[s] != 0)
                sorted_[offsets[lengths[s]]++] = uint16_t(s);

        table_.fill(0);
        int code = 0;
        int index = 0;
        for (int len = 1; len <= tableBits; ++len) {
            for (int k = 0; k < counts_[len]; ++k, ++code, ++index) {
                // DEFLATE packs a code's bits from its top: reversed, it is read lowest first.
                int reversed = 0;
                for (int b = 0; b < len; ++b)
                    reversed |= ((code >> b) & 1) << (len - 1 - b);
                const uint16_t entry = uint16_t(sorted_[index] << 4 | len);
                for (int at = reversed; at < (1 << tableBits); at += 1 << len)
                    table_[at] = entry;
            }
            code <<= 1;
        }
        return true;
    }

    /// The next symbol, or -1 for a bit pattern that is no code.
    int decode(Bits &bits) const
    {
        const uint16_t entry = table_[bits.peek(tableBits)];
        if (entry != 0) {
            bits.drop(entry & 15);
            return entry >> 4;
        }
        // Longer than the table: bit by bit, as the RFC's canonical codes count.
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= maxBits; ++len) {
            code |= int(bits.take(1));
            const int count = counts_[len];
            if (code - first < count)
                return sorted_[index + code - first];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    std::array<int, maxBits + 1> counts_{};
    std::array<uint16_t, 288> sorted_{};
    std::array<uint16_t, 1 << tableBits> table_{};
};

class Inflater
{
public:
    Inflater(QByteArrayView stream, uint8_t *out, size_t size)
        : bits_(stream), out_(out), size_(size)
    {
    }

    bool run()
    {
        bool last = false;
        while (!last) {
            last = bits_.take(1) != 0;
            switch (bits_.take(2)) {
            case 0:
                if (!stored())
                    return false;
                break;
            case 1:
                if (!fixedCodes() || !codes())
                    return false;
                break;
            case 2:
                if (!dynamicCodes() || !codes())
                    return false;
                break;
            default:
                return false;
            }
            if (bits_.overrun())
                return false;
        }
        return done_ == size_;
    }

    Bits &bits() { return bits_; }

private:
    bool stored()
    {
        bits_.align();
        int header[4];
        for (int &b : header)
            if ((b = bits_.byte()) < 0)
                return false;
        const size_t length = size_t(header[0] | header[1] << 8);
        if (size_t(header[2] | header[3] << 8) != (~length & 0xffff))
            return false;
        if (length > size_ - done_ || !bits_.bytes(out_ + done_, length))
            return false;
        done_ += length;
        return true;
    }

    bool fixedCodes()
    {
        // Distances 30 and 31 have codes, though no meaning.
        uint8_t lengths[288 + 32];
        std::memset(lengths, 8, 144);
        std::memset(lengths + 144, 9, 112);
        std::memset(lengths + 256, 7, 24);
        std::memset(lengths + 280, 8, 8);
        std::memset(lengths + 288, 5, 32);
        return literals_.build(lengths, 288) && distances_.build(lengths + 288, 32);
    }

    bool dynamicCodes()
    {
        const int literalCount = int(bits_.take(5)) + 257;
        const int distanceCount = int(bits_.take(5)) + 1;
        const int lengthCount = int(bits_.take(4)) + 4;
        if (literalCount > 286 || distanceCount > 30)
            return false;
        static constexpr uint8_t order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                              11, 4,  12, 3, 13, 2, 14, 1, 15};
        uint8_t lengths[288 + 32] = {};
        for (int i = 0; i < lengthCount; ++i)
            lengths[order[i]] = uint8_t(bits_.take(3));
        Code lengthCode;
        if (!lengthCode.build(lengths, 19, true))
            return false;

        const int total = literalCount + distanceCount;
        uint8_t all[288 + 32] = {};
        for (int i = 0; i < total;) {
            const int symbol = lengthCode.decode(bits_);
            if (symbol < 0 || bits_.overrun())
                return false;
            if (symbol < 16) {
                all[i++] = uint8_t(symbol);
                continue;
            }
            int repeat = 0;
            uint8_t value = 0;
            if (symbol == 16) {
                if (i == 0)
                    return false;
                value = all[i - 1];
                repeat = 3 + int(bits_.take(2));
            } else if (symbol == 17) {
                repeat = 3 + int(bits_.take(3));
            } else {
                repeat = 11 + int(bits_.take(7));
            }
            if (i + repeat > total)
                return false;
            std::memset(all + i, value, size_t(repeat));
            i += repeat;
        }
        if (all[256] == 0) // no end of block
            return false;
        return literals_.build(all, literalCount) &&
               distances_.build(all + literalCount, distanceCount);
    }

    bool codes()
    {
        for (;;) {
            // Zeros past the end could be codes: the stream stops where its bytes do.
            if (bits_.overrun())
                return false;
            const int symbol = literals_.decode(bits_);
            if (symbol < 0)
                return false;
            if (symbol < 256) {
                if (done_ == size_)
                    return false;
                out_[done_++] = uint8_t(symbol);
                continue;
            }
            if (symbol == 256)
                return true;
            const int l = symbol - 257;
            if (l >= int(lengthBase.size()))
                return false;
            const size_t length = lengthBase[size_t(l)] + bits_.take(lengthExtra[size_t(l)]);
            const int d = distances_.decode(bits_);
            if (d < 0 || d >= int(distanceBase.size()))
                return false;
            const size_t distance = distanceBase[size_t(d)] + bits_.take(distanceExtra[size_t(d)]);
            if (distance > done_ || length > size_ - done_ || bits_.overrun())
                return false;
            uint8_t *to = out_ + done_;
            const uint8_t *from = to - distance;
            if (distance == 1)
                std::memset(to, *from, length);
            else if (distance >= length)
                std::memcpy(to, from, length);
            else
                for (size_t i = 0; i < length; ++i)
                    to[i] = from[i];
            done_ += length;
        }
    }

    Bits bits_;
    uint8_t *out_;
    size_t size_;
    size_t done_ = 0;
    Code literals_;
    Code distances_;
};

} // namespace

std::optional<QByteArray> unpack(QByteArrayView zlib, qsizetype size)
{
    if (zlib.size() < 6 || size < 0)
        return std::nullopt;
    const auto cmf = uint8_t(zlib[0]);
    const auto flg = uint8_t(zlib[1]);
    // DEFLATE with a window of at most 32 KiB, no preset dictionary, the check bits right.
    if ((cmf & 15) != 8 || (cmf >> 4) > 7 || (flg & 0x20) != 0 || (cmf * 256 + flg) % 31 != 0)
        return std::nullopt;
    QByteArray out(size, Qt::Uninitialized);
    auto *data = reinterpret_cast<uint8_t *>(out.data());
    Inflater inflater(zlib.sliced(2), data, size_t(size));
    if (!inflater.run())
        return std::nullopt;
    Bits &bits = inflater.bits();
    bits.align();
    uint32_t check = 0;
    for (int i = 0; i < 4; ++i) {
        const int b = bits.byte();
        if (b < 0)
            return std::nullopt;
        check = check << 8 | uint32_t(b);
    }
    if (!bits.atEnd())
        return std::nullopt;
    uLong adler = adler32(0, nullptr, 0);
    for (qsizetype at = 0; at < size;) {
        const auto chunk = uInt(std::min<qsizetype>(size - at, 1 << 30));
        adler = adler32(adler, data + at, chunk);
        at += chunk;
    }
    if (adler != check)
        return std::nullopt;
    return out;
}

} // namespace zlibstream
