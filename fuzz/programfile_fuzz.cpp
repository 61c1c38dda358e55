// Any bytes as a program file: reading never crashes or hangs, the header agrees with the whole
// read, and whatever was read is written and read back unchanged.

#include "core/files/programfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char *>(data), qsizetype(size));
    const programfile::Header header = programfile::readHeader(file);
    auto result = programfile::read(file);

    if (const auto *error = std::get_if<programfile::ReadError>(&result)) {
        if (error->line < 0 || error->text.isEmpty())
            std::abort();
        return 0;
    }

    programfile::Content content = std::get<programfile::Content>(std::move(result));
    if (content.owner != header.owner || content.password != header.password)
        std::abort();
    // The writer takes only check values; an older-form password is replaced as a save does.
    if (!content.password.startsWith(QLatin1Char('$')))
        content.password = QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA");

    const QByteArray written = programfile::write(content);
    auto back = programfile::read(written);
    const auto *again = std::get_if<programfile::Content>(&back);
    if (!again || *again != content || programfile::write(*again) != written)
        std::abort();
    return 0;
}
