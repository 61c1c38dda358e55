/*
 * Tells what the truck's outline touches at a heading. A memo line becomes seven offsets within
 * the truck picture in lookup(), groundAt() classifies the mask pixel under one point, and
 * decide() weighs that ground against the barrier phases and the demonstration state. None of
 * these calls the next, so the caller moves each offset to the truck's place on the mask in
 * between. Only lookup() keeps changing state, a cache for each thread.
 */
#include "core/engine/probes.h"

#include "core/track/barrier.h"

#include <QHash>

namespace probes {

const QStringList &memoLines()
{
    static const QStringList lines{
        QStringLiteral("Truck 0.png|4,11|66,8|119,12|127,41|118,71|67,75|4,72"),
        QStringLiteral("Truck 15.png|6,44|67,24|118,14|132,36|135,70|84,88|23,102"),
        QStringLiteral("Truck 30.png|9,72|62,38|111,15|129,34|139,65|95,95|40,123"),
        QStringLiteral("Truck 45.png|12,95|54,48|94,14|118,28|135,56|100,96|53,138"),
        QStringLiteral("Truck 60.png|12,113|40,57|71,14|98,21|122,44|99,90|65,142"),
        QStringLiteral("Truck 75.png|13,122|26,59|43,11|74,12|100,26|90,78|71,138"),
        QStringLiteral("Truck 90.png|11,125|9,60|12,8|42,1|72,10|75,61|72,124"),
        QStringLiteral("Truck 105.png|44,139|24,77|14,27|40,12|72,12|88,61|101,122"),
        QStringLiteral("Truck 120.png|72,143|38,89|15,44|37,22|66,13|95,57|124,113"),
        QStringLiteral("Truck 135.png|96,138|48,95|15,54|31,31|57,14|95,48|139,95"),
        QStringLiteral("Truck 150.png|114,124|56,95|13,65|24,35|44,15|90,38|143,72"),
        QStringLiteral("Truck 165.png|123,101|61,88|10,69|13,38|27,14|78,24|137,43"),
        QStringLiteral("Truck 180.png|124,71|61,75|9,72|1,40|9,12|61,8|124,12"),
        QStringLiteral("Truck 195.png|138,70|78,90|27,100|12,73|10,44|60,25|122,12"),
        QStringLiteral("Truck 210.png|144,63|90,98|43,120|22,98|14,70|58,40|113,13"),
        QStringLiteral("Truck 225.png|139,53|96,100|56,134|30,118|15,92|50,53|96,12"),
        QStringLiteral("Truck 240.png|124,39|95,95|67,138|36,130|16,108|38,62|74,9"),
        QStringLiteral("Truck 255.png|102,22|88,84|71,133|40,133|14,117|25,65|45,6"),
        QStringLiteral("Truck 270.png|72,4|75,69|72,119|41,127|11,118|10,68|12,4"),
        QStringLiteral("Truck 285.png|70,7|89,67|100,118|74,133|43,133|26,83|12,22"),
        QStringLiteral("Truck 300.png|64,9|98,63|121,109|100,130|71,139|42,94|13,40"),
        QStringLiteral("Truck 315.png|54,12|101,54|135,93|120,117|92,135|54,100|12,54"),
        QStringLiteral("Truck 330.png|40,12|95,41|140,72|131,100|107,121|62,98|10,63"),
        QStringLiteral("Truck 345.png|23,12|85,26|134,43|133,75|119,100|67,90|7,70"),
    };
    return lines;
}

ProbeSet lookup(const QStringList &memo, int cardir)
{
    // Every frame of a run looks its probes up, and the memo stays the same: each heading's
    // line is read once per memo and thread (a class check runs many drives at once).
    thread_local QStringList seen;
    thread_local QHash<int, ProbeSet> sets;
    // The contents are compared, so an edited memo drops every cached heading and no probes of the
    // former text survive.
    if (memo != seen) {
        seen = memo;
        sets.clear();
    }
    if (const auto it = sets.constFind(cardir); it != sets.constEnd())
        return *it;

    // The space before the number and ".png" after it keep headings apart: "Truck 15.png" is not
    // found in the line of heading 150.
    const QString key = QStringLiteral("Truck %1.png").arg(cardir);
    QString mline;
    for (const QString &line : memo)
        if (line.contains(key))
            mline = line;
    // With no matching line the text is empty and indexOf gives -1, so nothing is removed and all
    // seven probes become (0, 0).
    mline.remove(0, mline.indexOf(QLatin1Char('|')) + 1);

    ProbeSet set{};
    for (QPoint &p : set) {
        QString text;
        const int bar = mline.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            text = mline.left(bar);
            mline.remove(0, bar + 1);
        } else {
            // The last text is not consumed, so a line with too few pairs repeats its last one:
            // "4,11|66,8" gives (4, 11) once and (66, 8) six times.
            text = mline;
        }
        const int comma = text.indexOf(QLatin1Char(','));
        p = QPoint(text.left(comma).toInt(), text.mid(comma + 1).toInt());
    }
    sets.insert(cardir, set);
    return set;
}

QString truckFileName(int cardir, bool loaded)
{
    // The "b" stands before the space, so a loaded name never contains the key that lookup()
    // searches for.
    return (loaded ? QStringLiteral("Truckb ") : QStringLiteral("Truck ")) +
           QString::number(cardir) + QStringLiteral(".png");
}

Ground groundAt(const QImage &mask, QPoint p)
{
    // This must come before pixel(), which is defined only for points within the image; the last
    // column is width - 1.
    if (p.x() < 0 || p.y() < 0 || p.x() >= mask.width() || p.y() >= mask.height())
        return Ground::Outside;
    // The alpha byte is masked off and the rest must match exactly: 0x000001, one shade from
    // black, is already road.
    switch (mask.pixel(p) & 0xFFFFFFu) {
    case 0x000000u:
        return Ground::Wall;
    case 0x0000FFu:
        return Ground::Barrier1;
    case 0xFF00FFu:
        return Ground::Barrier2;
    case 0x00FF00u:
        return Ground::Goal;
    case 0xFF0000u:
        return Ground::Log;
    default:
        return Ground::Road;
    }
}

Verdict decide(Ground g, bool demonstration, int bp, int bp2, bool noticeShown)
{
    // Edge and wall crash even in a demonstration. An open barrier, a log and plain road leave the
    // verdict empty.
    Verdict v;
    if (g == Ground::Outside) {
        v.crash = CrashKind::Edge;
    } else if (g == Ground::Wall) {
        v.crash = CrashKind::Wall;
    } else if (g == Ground::Barrier1 && !demonstration) {
        if (barrier::isClosed(bp))
            v.crash = CrashKind::Barrier1;
    } else if (g == Ground::Barrier2 && !demonstration) {
        if (barrier::isClosed(bp2))
            v.crash = CrashKind::Barrier2;
    } else if (demonstration && !noticeShown &&
               ((g == Ground::Barrier1 && barrier::isClosed(bp)) ||
                (g == Ground::Barrier2 && barrier::isClosed(bp2)))) {
        // Nothing here remembers that the notice was shown; until the caller passes noticeShown as
        // true, each probe on a closed barrier asks for it again.
        v.demonstrationNotice = true;
    } else if (g == Ground::Goal) {
        v.goal = true;
    }
    return v;
}

QString demonstrationNotice()
{
    return QStringLiteral("Du kanske ser att bilen faktiskt kör på bommen.\n"
                          "Det har att göra med att olika datorer är olika\n"
                          "snabba. Det betyder att pauserna kan behöva vara\n"
                          "olika långa på olika datorer. Av detta skäl är\n"
                          "kraschen avstängd när en möjlig kurvlek visas.\n"
                          "\n"
                          "Du måste se till att dina pauser passar just den\n"
                          "dator du arbetar med.");
}

} // namespace probes
