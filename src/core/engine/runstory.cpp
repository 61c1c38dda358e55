/*
 * Turns the record of a run into one Swedish sentence, chosen by the run's outcome. For a crash,
 * endText finds the event with crashOf and passes it to crashText, which words it by what was hit.
 * Where a line is to blame, onLine puts the number found by failedLine in front. No state is kept
 * here; each function works from what it is passed.
 */
#include "core/engine/runstory.h"

#include "core/engine/barrierspans.h"

#include <algorithm>

namespace runstory {

namespace {

QString onLine(const RunRecord &record, const QString &what)
{
    // Step lines count from 0 and the shown ones from 1, so index 2 reads "Rad 3: ". Without a
    // failed line the sentence is given bare.
    const std::optional<int> line = failedLine(record);
    return line ? QStringLiteral("Rad %1: %2").arg(*line + 1).arg(what) : what;
}

QString crashText(const RunRecord &record, const RunEvent &crash)
{
    switch (crash.what) {
    case probes::CrashKind::Wall:
        return onLine(record, QStringLiteral("lastbilen körde in i en vägg."));
    case probes::CrashKind::Edge:
        return onLine(record, QStringLiteral("lastbilen körde utanför banan."));
    case probes::CrashKind::Barrier1:
    case probes::CrashKind::Barrier2: {
        const int which = crash.what == probes::CrashKind::Barrier1 ? 1 : 2;
        // The wait that lets the truck through, rounded up to a tenth of a second, so adding
        // the number read to a pause before the line gets it past. A record without it falls
        // back on the barrier's next opening.
        qint64 later = crash.wait;
        if (later <= 0) {
            // If no next opening is found, the gap becomes 0 and the floor below makes it 100 ms.
            const qint64 opening =
                barrierspans::nextOpening(which, crash.t, record.barrierStart[size_t(which - 1)])
                    .value_or(crash.t);
            // Adding 99 before the whole-number division rounds up: a gap of 2210 ms gives 2309 /
            // 100 = 23, thus 2300 ms, shown as "2,3".
            later = std::max<qint64>(100, (opening - crash.t + 99) / 100 * 100);
        }
        return onLine(record, QStringLiteral("bom %1 var stängd. Den öppnades %2 sekunder senare.")
                                  .arg(which)
                                  .arg(seconds(later)));
    }
    case probes::CrashKind::None:
        break;
    }
    return onLine(record, QStringLiteral("lastbilen krockade."));
}

} // namespace

QString partlyInGoalText()
{
    return QStringLiteral("Lastbilen står bara delvis i målet; hela bilen måste in.");
}

QString seconds(qint64 ms)
{
    // QString::number writes a point whatever the locale, so the comma has to be put in here.
    return QString::number(static_cast<double>(ms) / 1000.0, 'f', 1)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<RunEvent> crashOf(const RunRecord &record)
{
    for (const RunEvent &e : record.events) {
        if (e.kind == RunEvent::Kind::Crash)
            return e;
    }
    return std::nullopt;
}

std::optional<int> failedLine(const RunRecord &record)
{
    for (const RunStep &step : record.steps) {
        // The first step not ended by Done decides, whatever follows it.
        if (step.endedBy != LineEnd::Done)
            return step.line;
    }
    return std::nullopt;
}

QString endText(const RunRecord &record)
{
    switch (record.outcome) {
    case RunOutcome::Crash:
        if (const auto crash = crashOf(record))
            return crashText(record, *crash);
        return {};
    case RunOutcome::NoLog:
        return QStringLiteral("Lastbilen kom i mål utan någon stock.");
    case RunOutcome::Ended:
        if (record.steps.isEmpty())
            return QStringLiteral("Det fanns inga instruktioner att köra.");
        if (partlyInGoal(record))
            return partlyInGoalText();
        return QStringLiteral("Instruktionerna tog slut innan målet.");
    case RunOutcome::TooLong:
        return onLine(record, QStringLiteral("körningen tog för lång tid och stoppades."));
    case RunOutcome::Stopped:
        // A refused load or an unreadable line says more than a plain stop, so the steps are
        // searched for those before the general sentences below are used.
        for (const RunStep &step : record.steps) {
            if (step.endedBy == LineEnd::RefusedLoad)
                return onLine(record, QStringLiteral("här finns ingen stock att lasta."));
            if (step.endedBy == LineEnd::Unreadable)
                return onLine(record, QStringLiteral("raden går inte att köra."));
        }
        if (const std::optional<int> line = failedLine(record))
            return QStringLiteral("Körningen stoppades på rad %1.").arg(*line + 1);
        return QStringLiteral("Körningen stoppades.");
    case RunOutcome::Goal:
        return {};
    }
    return {};
}

} // namespace runstory
