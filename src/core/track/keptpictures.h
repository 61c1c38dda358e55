#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <variant>

/// Pictures read once and kept by their path: a picture shown again and again (the truck at each
/// heading, during a run and as replay moves it) is read from disk the first time only. A
/// picture that cannot be read is not kept: each ask reads it again and, while it still fails,
/// gives picturereader's text again.
class KeptPictures
{
public:
    /// The picture at `path`, as picturereader::read gives it.
    std::variant<QImage, QString> read(const QString &path);
    /// How many pictures are kept.
    qsizetype size() const { return pictures_.size(); }

private:
    QHash<QString, QImage> pictures_;
};
