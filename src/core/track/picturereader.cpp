#include "core/track/picturereader.h"

#include <QImageReader>

namespace picturereader {

std::variant<QImage, QString> read(const QString &path)
{
    QImage picture(path);
    if (picture.isNull())
        return unreadable(path);
    return picture;
}

std::variant<QSize, QString> readSize(const QString &path)
{
    const QSize size = QImageReader(path).size();
    if (!size.isValid())
        return unreadable(path);
    return size;
}

QString unreadable(const QString &path)
{
    return QStringLiteral("Bilden %1 kunde inte läsas.").arg(path);
}

} // namespace picturereader
