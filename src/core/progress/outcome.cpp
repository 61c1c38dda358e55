/*
 * Turns a finish into stars, texts and button captions, and records it in the unit state. finish()
 * works in a fixed order: the log check before anything is written, then the reached level and the
 * first finish's figures, then the stars, and last the captions that depend on them.
 */
#include "core/progress/outcome.h"

#include "core/state/workspace.h"

#include <algorithm>

namespace outcome {

// With g = 2, up to 2 gives three stars, 3 to 4 two, 5 to 6 one, and 7 none.
int starsFor(qint64 s, qint64 g)
{
    if (s <= g)
        return 3;
    if (s <= 2 * g)
        return 2;
    if (s <= 3 * g)
        return 1;
    return 0;
}

QString starsPicture(int stars)
{
    switch (stars) {
    case 3:
        return QStringLiteral("Threestars.jpg");
    case 2:
        return QStringLiteral("Twostars.jpg");
    case 1:
        return QStringLiteral("Onestar.jpg");
    default:
        return QStringLiteral("Nostars.jpg");
    }
}

QString starsSpoken(int stars)
{
    return stars == 1 ? QStringLiteral("1 stjärna av 3")
                      : QStringLiteral("%1 stjärnor av 3").arg(stars);
}

QString missingLog()
{
    return QStringLiteral("Du måste lasta en stock på bilen\ninnan du går i mål!");
}

QString triesText(int ftri)
{
    return QStringLiteral("Du gjorde det på %1 försök").arg(ftri);
}

QString crashesText(int fcr)
{
    return QStringLiteral("Du kraschade %1 %2")
        .arg(fcr)
        .arg(fcr == 1 ? QStringLiteral("gång") : QStringLiteral("gånger"));
}

QString allLevels()
{
    return QStringLiteral("DU HAR KLARAT ALLA NIVÅER!");
}
QString nextLevelUnlocked()
{
    return QStringLiteral("DU HAR LÅST UPP NÄSTA NIVÅ");
}
QString closeCaption()
{
    return QStringLiteral("Stäng");
}
QString retryCaption()
{
    return QStringLiteral("Försök igen");
}
QString nextTrackCaption()
{
    return QStringLiteral("Nästa bana...");
}

std::optional<Panel> finish(UnitState &s, std::optional<int> track, bool gameMode)
{
    if (s.GETLOG && !s.LOGLOADED)
        return std::nullopt;

    // Only the ten tracks are levels to reach; a track file's track is a level of its own.
    const bool level = track && *track <= Workspace::trackCount;
    // Kept from before the raise, so that a replay of a lower track announces no new level.
    const int oldReached = s.REACHED;
    if (gameMode && level && *track > s.REACHED)
        s.REACHED = *track;

    Panel p;
    p.button6 = closeCaption();
    if (track)
        s.BANNR = *track;
    // -1 means no finish is recorded yet. Later finishes keep the first figures, and S with them.
    if (s.FTRI == -1)
        s.FTRI = s.TRIES;
    if (s.FCR == -1)
        s.FCR = s.CRASCHES;

    // Widened before adding, so the sum cannot overflow an int.
    const qint64 S = qint64(s.FTRI) + s.FCR;
    const qint64 G = s.GOLD;
    s.STARS = starsFor(S, G);
    if (s.STARS == 0)
        p.button6 = retryCaption();
    // BANNR must be set by now, as it picks the stored stars. They can raise the picture but leave
    // the retry caption, which S alone has settled.
    s.STARS = std::max(s.STARS, workspace::storedStars(s.work, TrackSlot::fromNumber(s.BANNR)));
    p.stars = s.STARS;
    p.picture = starsPicture(s.STARS);

    if (gameMode) {
        if (s.REACHED == 10)
            p.unlock = allLevels();
        else if (S <= 3 * G && s.REACHED > oldReached)
            p.unlock = nextLevelUnlocked();
    }
    p.button9Visible = s.STARS < 3;
    if (gameMode && level && track != 10 && p.button6 != retryCaption())
        p.button6 = nextTrackCaption();
    p.tries = triesText(s.FTRI);
    p.crashes = crashesText(s.FCR);
    return p;
}

} // namespace outcome
