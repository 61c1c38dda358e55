/*
 * Makes identities from the system's random numbers and checks that a text has their exact form.
 */
#include "core/files/randomid.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace randomid {

QString make()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString id;
    // Zero padding to eight digits keeps small words from shortening the id.
    for (quint32 w : words)
        id += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0'));
    return id;
}

bool isValid(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9a-f]{32}\\z"));
    return pattern.match(text).hasMatch();
}

} // namespace randomid
