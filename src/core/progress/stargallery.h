#pragma once

#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <span>
#include <vector>

/// The rules of the star gallery: the total, the caption, and where and how big each star
/// goes. No widgets: the window creates the views, waits between them and shows the caption.
/// Every division is integer division, as the placement rules are written with it.
namespace stargallery {

/// The gallery has room for a hundred tracks (the ten and track files) with three stars each.
constexpr int maxStars = 300;
/// Candidates tried for one star before the best one tried is taken anyway; without a bound
/// the search would never end once the free places run out.
constexpr int maxCandidates = 200;

/// The sum of the stored stars, each clamped to 0..3: a program file may hold any numbers,
/// and the total stays within the gallery's maxStars views.
int starTotal(std::span<const qint32> storedStars);

/// "DU HAR INGA STJÄRNOR" for 0 (or less), else "DU HAR n STJÄRNOR" (no singular form).
QString caption(int total);
/// The gallery's name for a screen reader: "Mina stjärnor: 12 stjärnor", "… 1 stjärna",
/// "… inga stjärnor".
QString spokenName(int total);
/// What the gallery tells a screen reader it waits for.
QString closeHint(); ///< "Tryck Escape eller klicka för att stänga"

/// The top-left corner that centres `item` in `area`.
QPoint centred(QSize area, QSize item);

/// The gallery's source of chance, so tests can script it.
class StarRandom
{
public:
    virtual ~StarRandom();
    /// A uniformly drawn whole number 0 .. n − 1; 0 when n <= 0.
    virtual int below(int n) = 0;
};

/// Chance from a seeded generator: the window seeds it from the clock, tests with a constant.
class SeededStarRandom final : public StarRandom
{
public:
    explicit SeededStarRandom(quint64 seed);
    int below(int n) override;

private:
    QRandomGenerator generator_;
};

struct PlacedStar
{
    QRect rect;      ///< square; its top-left corner is what the distance rules look at
    int pauseMs = 0; ///< the wait after the star is shown, 200 .. 499

    friend bool operator==(const PlacedStar &, const PlacedStar &) = default;
};

/// True when a candidate top-left corner lies too close to an earlier star's corner or to the
/// caption. Only the caption's left edge counts horizontally, its full height vertically.
bool tooClose(QSize area, QPoint candidate, std::span<const QPoint> earlier, QRect caption);

/// One star: draws its size, then candidates until one is free (at most maxCandidates), then
/// its pause. When no candidate is free, the star takes the one tried whose nearest neighbour
/// (the corners of the earlier stars and of the caption, by Euclidean distance) lies farthest
/// away; of equally good ones, the first tried.
PlacedStar placeNext(QSize area, QRect caption, std::span<const QPoint> earlier,
                     StarRandom &random);

/// All stars of a gallery in order, as placeNext makes them one after the other. A total
/// above maxStars gives maxStars stars, one of 0 or less none.
std::vector<PlacedStar> planStars(QSize area, QRect caption, int total, StarRandom &random);

} // namespace stargallery
