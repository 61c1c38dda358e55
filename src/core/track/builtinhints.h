#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The ladders of hints of the ten built-in tracks: for each a nudge (what to look at first),
/// a measure to take (with the ruler, or for a barrier how to read the timeline) and nearly the
/// answer. A rung that gives lines gives the start of a list that drives there without a crash.
namespace builtinhints {

struct Rung
{
    QString text;      ///< as the pupil reads it
    QStringList lines; ///< the lines the text gives, in their order: the start of a list
};

/// Track 1 to 10's ladder, three rungs; empty for any other number.
QList<Rung> ladder(int track);

/// The texts of track `track`'s ladder, as TrackData::hints has them.
QStringList texts(int track);

} // namespace builtinhints
