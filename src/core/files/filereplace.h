#pragma once

#include "core/files/regularfile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

/// Replacing a program file with new bytes, but only the very file whose owner was checked.
namespace filereplace {

enum class Result
{
    Written,
    /// Another file stands at the path now than the one that was checked (or one appeared
    /// where there was none): nothing was written.
    NotTheCheckedFile,
    Failed
};

/// Writes `bytes` to `path`. `checked` is the identity of the file that stood there when its
/// owner was checked, or nothing when no file was there. Just before the replace the path must
/// still name that same regular file (or still nothing at all: a symbolic link to nowhere is
/// never followed). The new file is written beside the old one and renamed over it; where no
/// file can be made beside it (a shared folder where only the file itself may be written), the
/// checked file is written in place, through a handle that is confirmed to be that file.
/// `beforeReplace` runs after the new bytes are written and before the confirmation.
Result replace(const QString &path, const std::optional<regularfile::Identity> &checked,
               const QByteArray &bytes, const std::function<void()> &beforeReplace = {});

} // namespace filereplace
