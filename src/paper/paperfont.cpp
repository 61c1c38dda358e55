#include "paper/paperfont.h"

#include <QStringList>

namespace paperfont {

QStringList families()
{
    // DejaVu Sans (fonts-dejavu-core) holds the Swedish letters, ★, ✗ and some emoji; Symbola
    // (fonts-symbola) the other emoji, as outlines a PDF embeds. Named here, it comes before
    // any colour emoji font the system would fall back on.
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola")};
}

QFont font(double size, bool bold)
{
    QFont f;
    f.setFamilies(families());
    // Pixel sizes: the painter's unit is the point, so the size is in points on the paper
    // whatever the device's resolution.
    f.setPixelSize(std::max(1, qRound(size)));
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    f.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "fi" stays two letters, so "Banfilen" is found and copied as it is written.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

} // namespace paperfont
