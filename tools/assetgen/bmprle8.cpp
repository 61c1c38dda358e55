#include "bmprle8.h"

#include <QSaveFile>

namespace bmprle8 {

namespace {

void put16(QByteArray &out, quint16 v)
{
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>(v >> 8));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, static_cast<quint16>(v & 0xffff));
    put16(out, static_cast<quint16>(v >> 16));
}

// Only encoded runs: a mask's rows are long stretches of one colour, so the absolute mode
// would rarely pay.
QByteArray runs(const Bits &indices)
{
    QByteArray data;
    for (int y = indices.h - 1; y >= 0; --y) { // bottom-up, as a positive height says
        int x = 0;
        while (x < indices.w) {
            const std::uint8_t c = indices.at(x, y);
            int n = 1;
            while (x + n < indices.w && n < 255 && indices.at(x + n, y) == c)
                ++n;
            data.append(static_cast<char>(n));
            data.append(static_cast<char>(c));
            x += n;
        }
        data.append('\0');
        data.append(y == 0 ? '\1' : '\0'); // end of bitmap after the top row, else end of line
    }
    return data;
}

} // namespace

QByteArray encode(const Bits &indices, const std::vector<QRgb> &palette)
{
    const QByteArray data = runs(indices);
    const quint32 headers = 14 + 40 + 4 * static_cast<quint32>(palette.size());

    QByteArray out;
    out.append("BM");
    put32(out, headers + static_cast<quint32>(data.size()));
    put32(out, 0);
    put32(out, headers);

    put32(out, 40);
    put32(out, static_cast<quint32>(indices.w));
    put32(out, static_cast<quint32>(indices.h));
    put16(out, 1);
    put16(out, 8);
    put32(out, 1); // BI_RLE8
    put32(out, static_cast<quint32>(data.size()));
    put32(out, 2835); // 72 dots per inch
    put32(out, 2835);
    put32(out, static_cast<quint32>(palette.size()));
    put32(out, 0);

    for (QRgb c : palette) {
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }
    return out + data;
}

bool save(const QString &path, const Bits &indices, const std::vector<QRgb> &palette)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(encode(indices, palette));
    return f.commit();
}

} // namespace bmprle8
