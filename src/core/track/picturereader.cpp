/*
 * Opens picture files, refuses the ones that are broken or too costly to decode, and gives either
 * the result or a Swedish sentence to show. All reading starts in open(), which loads the bytes
 * and checks file kind, file size, declared size and JPEG structure before a pixel is decoded.
 * readWithBytes() then decodes from the reader it got, read() drops the bytes from that result,
 * and readSize() stops after open(). jpegExcess(), unreadable() and maskProblem() also stand alone
 * for other callers.
 */
#include "core/track/picturereader.h"

#include "core/files/regularfile.h"
#include "core/track/jpegmarkers.h"

#include <QBuffer>
#include <QImageReader>
#include <memory>

namespace picturereader {

namespace {

QString notRegular(const QString &path)
{
    return QStringLiteral("Bilden %1 kunde inte läsas: det är ingen vanlig fil.").arg(path);
}

QString tooLargeFile(const QString &path)
{
    // The limit is 4096 × 4096 × 4 bytes plus 1 MB, so the number shown is 65.
    return QStringLiteral("Bilden %1 kunde inte läsas: filen är större än %2 MB.")
        .arg(path)
        .arg(maxFileBytes / (1024 * 1024));
}

QString tooManyPixels(const QString &path, QSize size)
{
    return QStringLiteral("Bilden %1 är %2 × %3 bildpunkter; en bild får ha högst %4 på varje "
                          "led.")
        .arg(path)
        .arg(size.width())
        .arg(size.height())
        .arg(maxSide);
}

/// A reader on the file's bytes whose header has been looked at, or the text.
struct Opened
{
    // The reader holds a plain pointer to the buffer. On the heap the buffer keeps its address
    // when an Opened is moved, and as it is declared first it is destroyed after the reader.
    std::unique_ptr<QBuffer> buffer; ///< holds the bytes
    std::unique_ptr<QImageReader> reader;
    QSize size;
};

std::variant<Opened, QString> open(const QString &path)
{
    auto file = regularfile::read(path, maxFileBytes);
    if (const auto *problem = std::get_if<regularfile::Problem>(&file)) {
        switch (*problem) {
        case regularfile::Problem::NotRegular:
            return notRegular(path);
        case regularfile::Problem::TooLarge:
            return tooLargeFile(path);
        case regularfile::Problem::Missing:
        case regularfile::Problem::Unreadable:
            // Both kinds get the plain sentence that names only the file.
            break;
        }
        return unreadable(path);
    }
    Opened o;
    o.buffer = std::make_unique<QBuffer>();
    o.buffer->setData(std::get<regularfile::Contents>(file).bytes);
    o.buffer->open(QIODevice::ReadOnly);
    // The format is taken from the bytes, as QImage takes it for a file whose suffix lies.
    o.reader = std::make_unique<QImageReader>(o.buffer.get());
    o.size = o.reader->size();
    // An invalid size means that no header could be read from the bytes, so a file that is no
    // picture ends here.
    if (!o.size.isValid())
        return unreadable(path);
    if (o.size.width() > maxSide || o.size.height() > maxSide)
        return tooManyPixels(path, o.size);
    // Must come before the reader is handed out: the scans cost their time while decoding, which
    // readWithBytes() does next.
    if (auto excess = jpegExcess(o.buffer->data()))
        return QStringLiteral("Bilden %1 kunde inte läsas: den %2.").arg(path, *excess);
    return o;
}

} // namespace

std::variant<PictureFile, QString> readWithBytes(const QString &path)
{
    auto opened = open(path);
    if (auto *error = std::get_if<QString>(&opened))
        return std::move(*error);
    Opened &o = std::get<Opened>(opened);
    QImage picture = o.reader->read();
    if (picture.isNull())
        return unreadable(path);
    // The decoder must keep to what the header said; a picture that grows while decoded is no
    // smaller a danger.
    if (picture.width() > maxSide || picture.height() > maxSide)
        return tooManyPixels(path, picture.size());
    return PictureFile{std::move(picture), o.buffer->data()};
}

std::variant<QImage, QString> read(const QString &path)
{
    auto file = readWithBytes(path);
    if (auto *error = std::get_if<QString>(&file))
        return std::move(*error);
    return std::move(std::get<PictureFile>(file).picture);
}

// Passes every check of open(), so a JPEG with too many scans gives the text here too, though
// nothing is decoded. Damage in the pixel data goes unnoticed.
std::variant<QSize, QString> readSize(const QString &path)
{
    auto opened = open(path);
    if (auto *error = std::get_if<QString>(&opened))
        return std::move(*error);
    return std::get<Opened>(opened).size;
}

std::optional<QString> jpegExcess(const QByteArray &bytes)
{
    const jpegmarkers::Counts counts = jpegmarkers::count(
        std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), bytes.size()));
    // Exactly maxScans is still accepted. Scans are tested before markers, so a file over both
    // limits is described by its scans.
    if (counts.scans > jpegmarkers::maxScans)
        return QStringLiteral("är delad i fler än %1 genomgångar, fler än någon kamera eller "
                              "något bildprogram gör")
            .arg(jpegmarkers::maxScans);
    if (counts.markers > jpegmarkers::maxMarkers)
        return QStringLiteral("har fler än %1 markörer, fler än någon kamera eller något "
                              "bildprogram skriver")
            .arg(jpegmarkers::maxMarkers);
    return std::nullopt;
}

QString unreadable(const QString &path)
{
    return QStringLiteral("Bilden %1 kunde inte läsas.").arg(path);
}

std::optional<QString> maskProblem(const QString &maskPath, QSize mask, QSize picture)
{
    if (mask == picture)
        return std::nullopt;
    return QStringLiteral("Banans mask %1 är %2 × %3 bildpunkter men banans bild %4 × %5; de "
                          "ska vara lika stora.")
        .arg(maskPath)
        .arg(mask.width())
        .arg(mask.height())
        .arg(picture.width())
        .arg(picture.height());
}

} // namespace picturereader
