// Reading the pictures of the data folder: only regular files, never waited on, and never a
// picture larger than the program can hold.
#include "../support/jpegscans.h"
#include "../support/namedpipe.h"
#include "core/track/picturereader.h"
#include "drive/picturecache.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString savedPicture(const QTemporaryDir &dir, const QString &name, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path));
    return path;
}

QString errorOf(const std::variant<QImage, QString> &read)
{
    const QString *error = std::get_if<QString>(&read);
    return error ? *error : QString();
}

QString errorOf(const std::variant<QSize, QString> &read)
{
    const QString *error = std::get_if<QString>(&read);
    return error ? *error : QString();
}

TEST(PictureReader, RefusesWhatIsNoPictureItCanHoldInOneLine)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(u"Bana1§.bmp"_s);
    ASSERT_TRUE(makeNamedPipe(pipe));
    const QString folder = dir.filePath(u"Bana2.jpg"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    // The header says 4097 pixels: refused before anything is decoded.
    const QString wide = savedPicture(dir, u"bred.png"_s, {picturereader::maxSide + 1, 2});
    const QString tall = savedPicture(dir, u"hög.bmp"_s, {1, picturereader::maxSide + 1});
    // A JPEG under a mask's name is read for what it is, as before.
    const QString disguised = savedPicture(dir, u"mask.jpg"_s, {30, 20});
    ASSERT_TRUE(QFile::rename(disguised, dir.filePath(u"mask.bmp"_s)));
    // A JPEG of 20 000 scans would keep the decoder busy for minutes; one of a few decodes.
    QImage scene(1000, 1000, QImage::Format_RGB32);
    scene.fill(qRgb(90, 140, 60));
    const QString scans = dir.filePath(u"Bana3.jpg"_s);
    const QString progressive = dir.filePath(u"Bana4.jpg"_s);
    for (const auto &[path, bytes] : {std::pair{scans, withScans(progressiveJpeg(scene), 20000)},
                                      {progressive, progressiveJpeg(scene)}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    struct Case
    {
        QString path;
        QString error; ///< empty: the picture is read
    };
    const Case cases[] = {
        {pipe, u"Bilden %1 kunde inte läsas: det är ingen vanlig fil."_s.arg(pipe)},
        {folder, u"Bilden %1 kunde inte läsas: det är ingen vanlig fil."_s.arg(folder)},
        {dir.filePath(u"saknas.png"_s), picturereader::unreadable(dir.filePath(u"saknas.png"_s))},
        {wide,
         u"Bilden %1 är 4097 × 2 bildpunkter; en bild får ha högst 4096 på varje led."_s.arg(wide)},
        {tall,
         u"Bilden %1 är 1 × 4097 bildpunkter; en bild får ha högst 4096 på varje led."_s.arg(tall)},
        {savedPicture(dir, u"störst.png"_s, {picturereader::maxSide, 1}), {}},
        {dir.filePath(u"mask.bmp"_s), {}},
        {scans, u"Bilden %1 kunde inte läsas: den är delad i fler än 50 genomgångar, fler än någon "
                u"kamera eller något bildprogram gör."_s.arg(scans)},
        {progressive, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto picture =
            readWithoutWaiting(c.path, [&] { return picturereader::read(c.path); });
        const auto size =
            readWithoutWaiting(c.path, [&] { return picturereader::readSize(c.path); });
        EXPECT_EQ(errorOf(picture), c.error);
        EXPECT_EQ(errorOf(size), c.error);
        EXPECT_FALSE(c.error.contains(u'\n'));
        if (c.error.isEmpty()) {
            EXPECT_EQ(std::get<QImage>(picture).size(), std::get<QSize>(size));
        }
    }
}

TEST(PictureReader, AMaskCoversItsPicturePixelForPixel)
{
    EXPECT_FALSE(picturereader::maskProblem(u"Bana1§.bmp"_s, {580, 910}, {580, 910}));
    EXPECT_EQ(picturereader::maskProblem(u"data/Bana1§.bmp"_s, {580, 909}, {580, 910}),
              u"Banans mask data/Bana1§.bmp är 580 × 909 bildpunkter men banans bild 580 × 910; "
              "de ska vara lika stora."_s);
}

} // namespace

TEST(PictureCache, ReadsAPictureOnceAndAFailureEachTime)
{
    QTemporaryDir dir;
    PictureCache kept;
    QImage red(6, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString truck = dir.filePath(u"Truck 45.png"_s);
    ASSERT_TRUE(red.save(truck));
    const auto first = kept.image(truck);
    ASSERT_TRUE(std::holds_alternative<QImage>(first));
    // Changed or gone on disk, the picture read first is the one shown.
    QFile::remove(truck);
    const auto again = kept.image(truck);
    ASSERT_TRUE(std::holds_alternative<QImage>(again));
    EXPECT_EQ(std::get<QImage>(again).pixel(0, 0), QColor(Qt::red).rgb());

    // A picture that cannot be read gives picturereader's text each time it is asked for, and
    // is read once it can be.
    const QString missing = dir.filePath(u"Truck 90.png"_s);
    EXPECT_EQ(errorOf(kept.image(missing)), errorOf(picturereader::read(missing)));
    EXPECT_FALSE(errorOf(kept.image(missing)).isEmpty());
    ASSERT_TRUE(red.save(missing));
    EXPECT_TRUE(std::holds_alternative<QImage>(kept.image(missing)));
    EXPECT_EQ(kept.kept(), 2);
}
