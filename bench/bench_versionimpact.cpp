// The question before a track is saved again: 30 pupils' program files beside a track of track
// 10's size, each with the sample solution kept on an earlier version, read and driven on the new
// version with all cores, as the editor does before "Spara".
//
// Reports the wall time (median of 5). Target: at most 2 s on two cores.

#include "../tests/support/classfixture.h"
#include "core/files/randomid.h"
#include "core/program/solutions.h"
#include "drive/versionimpact.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    TrackData track = namedTrack(10, QStringLiteral("Stora banan"));
    track.id = randomid::make();
    track.sample = solutions::forTrack(10);

    QTemporaryDir dir;
    constexpr int pupils = 30;
    for (int i = 0; i < pupils; ++i) {
        Workspace work;
        work.own.append({track.id, QString(64, QLatin1Char('0')), track.name, {1, 0, 3},
                         track.sample});
        OwnTrackClass::write(dir, QStringLiteral("elev%1.kvl").arg(i, 2, 10, QLatin1Char('0')),
                             pupilFile(QStringLiteral("Elev %1").arg(i), work));
    }

    std::vector<double> seconds;
    versionimpact::Impact impact;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        impact = versionimpact::check(dir.path(), track, dataDir);
        seconds.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("version check of %d program files on track 10's size: %.2f s (median of 5, "
                "target <= 2 s); %d with work, %d reach the goal\n",
                pupils, seconds[seconds.size() / 2], impact.pupils, impact.passing);
    return impact.pupils == pupils && impact.passing == pupils ? 0 : 1;
}
