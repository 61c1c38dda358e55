#include "core/track/barrierstart.h"

#include "core/track/trackfile.h"

#include <QRegularExpression>
#include <cmath>

namespace barrierstart {

namespace {

/// Digits with a comma or a point, and the unit at the end; spaces around.
const QRegularExpression &pattern()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{0,6})(?:[.,](\\d{0,6}))?\\s*(?:s|sek)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

QString refusedText()
{
    return QStringLiteral("Skriv en tid från 0 till %1 sekunder, till exempel 3,5.")
        .arg(text(trackfile::phaseCount - 1));
}

std::variant<int, QString> fromText(const QString &typed)
{
    const QRegularExpressionMatch m = pattern().match(typed);
    const QString whole = m.captured(1);
    const QString part = m.captured(2);
    if (!m.hasMatch() || (whole.isEmpty() && part.isEmpty()))
        return refusedText();
    // Read as a decimal of our own: the point and the comma mean the same in every locale.
    const double seconds = (whole.isEmpty() ? 0 : whole.toDouble()) +
                           (part.isEmpty() ? 0 : (QStringLiteral("0.") + part).toDouble());
    // The round is 13 s long: a time just short of it rounds to its start.
    if (seconds >= trackfile::phaseCount / 4.0)
        return refusedText();
    return int(std::lround(seconds * 4) % trackfile::phaseCount);
}

QString text(int place)
{
    return QString::number(place / 4.0, 'f', 2).replace(u'.', u',');
}

bool mayBecomeTime(const QString &typed)
{
    static const QRegularExpression partial(
        QStringLiteral("^\\s*\\d{0,6}(?:[.,]\\d{0,6})?\\s*(?:s|se|sek)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return partial.match(typed).hasMatch();
}

} // namespace barrierstart
