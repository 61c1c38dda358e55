// The built-in tracks' ladders: every line a rung gives is driven, and none crashes.
#include "core/track/builtinhints.h"
#include "drive/driveresult.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");

/// Every instruction a text spells out with its value, and every "Lasta" (never the verb
/// "lasta" in a sentence).
QStringList linesIn(const QString &text)
{
    static const QRegularExpression line(
        QStringLiteral(R"((Kör framåt|Backa|Sväng höger|Sväng vänster|Pausa)\(\d+\)|\bLasta\b)"));
    QStringList found;
    for (auto it = line.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return found;
}

TEST(BuiltInHints, EveryRungsLinesDriveWithoutACrash)
{
    for (int n = 1; n <= 10; ++n) {
        const QList<builtinhints::Rung> ladder = builtinhints::ladder(n);
        ASSERT_EQ(ladder.size(), 3) << "track " << n;
        for (qsizetype r = 0; r < ladder.size(); ++r) {
            const builtinhints::Rung &rung = ladder[r];
            SCOPED_TRACE(QStringLiteral("track %1, rung %2").arg(n).arg(r + 1).toStdString());
            // The text gives exactly the lines that are driven here, in their order.
            EXPECT_EQ(linesIn(rung.text), rung.lines) << rung.text.toStdString();
            if (rung.lines.isEmpty())
                continue;
            HeadlessStage::Options options;
            options.dataDir = dataDir;
            const auto result = headlessDrive(n, rung.lines, options);
            ASSERT_TRUE(std::holds_alternative<DriveResult>(result))
                << std::get<QString>(result).toStdString();
            const DriveResult &drive = std::get<DriveResult>(result);
            EXPECT_FALSE(drive.crash.has_value());
            EXPECT_TRUE(drive.outcome == RunOutcome::Ended || drive.outcome == RunOutcome::Goal)
                << runOutcomeName(drive.outcome).toStdString();
        }
        // The last rung is nearly the answer: it gives lines on every track.
        EXPECT_FALSE(ladder.last().lines.isEmpty()) << "track " << n;
    }
}

} // namespace
