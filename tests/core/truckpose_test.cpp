// The truck at the start as the track editor shows and tests it, against where a run puts it and
// what it crashes on, with the data folder's own truck pictures.
#include "core/engine/truckpose.h"
#include "fixturetrack.h"

#include <gtest/gtest.h>

TEST(TruckPose, TheTruckAtTheStartIsWhereARunPutsItAtEveryHeading)
{
    HeadlessStage::Options options;
    options.dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    for (int heading = 0; heading < 360; heading += 15) {
        SCOPED_TRACE(heading);
        Fixture f;
        f.track.startDir = heading;
        f.track.start = truckpose::startFor(QPoint(200, 500), heading);
        const QPoint centre = truckpose::centre(f.track);
        EXPECT_EQ(centre, QPoint(200, 500));
        // A wall under one probe, another at each heading: the editor marks that probe.
        const QPolygon outline = truckpose::outline(centre, heading);
        ASSERT_EQ(outline.size(), 7);
        const int k = heading / 15 % 7;
        f.mask.setPixel(outline[k], wall);
        TrackData track = f.track;
        track.mask = f.mask;
        EXPECT_EQ(truckpose::probesOnWall(track), QList<QPoint>{outline[k]});

        // A run starts there, with a truck picture of the size the editor draws, and crashes
        // on that probe at once.
        HeadlessStage stage(options);
        ASSERT_EQ(stage.setUpTrack(track, 1), std::nullopt);
        EXPECT_EQ(QPoint(stage.state().PX, stage.state().PY), centre);
        EXPECT_EQ(stage.truckSize(), truckpose::pictureRect(track).size());
        stage.setProgram({QStringLiteral("Pausa(100)")});
        stage.run();
        const std::optional<CrashInfo> &crash = stage.runner().stats().crash;
        ASSERT_TRUE(crash);
        EXPECT_EQ(crash->probe, k + 1);
        EXPECT_EQ(QPoint(crash->x, crash->y), outline[k]);
    }
}
