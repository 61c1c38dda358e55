// The committed pictures of data/ and resources/ hold their promises: every file is there, the
// truck's probes lie on its outline, the masks carry only the colour code, and every sample
// solution drives through its track into the goal.

#include "../support/runoutcomeprint.h"
#include "core/engine/probes.h"
#include "core/program/solutions.h"
#include "core/track/catalogue.h"
#include "drive/driveresult.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// The path comes from a compile-time macro, so the tests read the committed files of the source
// tree. It ends in a slash, so callers append a bare file name.
QString dataDir()
{
    return QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
}

QString resourceDir()
{
    return QStringLiteral(KURVLEK_SOURCE_DIR "/resources/");
}

// The turned 84 × 128 rectangle's bounding box.
QSize expectedTruckSize(int heading)
{
    // Heading 0 gives 128 × 84 and heading 90 gives 84 × 128, so the upright picture is the one
    // for 90. At 45 both sides are 128 · 0.7071 + 84 · 0.7071 = 149.9, rounded to 150. The
    // absolute values keep the sides positive in every quadrant: 30 and 150 both give 153 × 137.
    const double a = heading * M_PI / 180.0;
    return {
        static_cast<int>(std::lround(128 * std::fabs(std::cos(a)) + 84 * std::fabs(std::sin(a)))),
        static_cast<int>(std::lround(128 * std::fabs(std::sin(a)) + 84 * std::fabs(std::cos(a))))};
}

// An unreadable picture is recorded as a failure but does not end the test: the caller gets the
// null image and goes on, so one run can report several bad files.
QImage load(const QString &path)
{
    QImage img(path);
    EXPECT_FALSE(img.isNull()) << path.toStdString();
    return img;
}

TEST(AssetsFiles, EveryPictureIsThereWithItsSize)
{
    struct Row
    {
        QString path;
        QSize size; // empty: any size
    };
    std::vector<Row> rows;
    // Track numbers start at 1, so the last one is included.
    for (int n = 1; n <= catalogue::trackCount; ++n) {
        rows.push_back({dataDir() + catalogue::track(n).picture, {}});
        rows.push_back({dataDir() + catalogue::track(n).mask, {}});
    }
    // 24 headings, empty and loaded, make 48 pictures. Both kinds must have the same size, because
    // the load may not change the outline.
    for (int h = 0; h < 360; h += 15)
        for (bool loaded : {false, true})
            rows.push_back({dataDir() + probes::truckFileName(h, loaded), expectedTruckSize(h)});
    for (int k = 0; k <= 5; ++k)
        rows.push_back({dataDir() + QStringLiteral("gate%1.png").arg(k), QSize(209, 33)});
    for (const char *name : {"Threestars.jpg", "Twostars.jpg", "Onestar.jpg", "Nostars.jpg"})
        rows.push_back({dataDir() + QLatin1String(name), QSize(276, 96)});
    rows.push_back({dataDir() + QStringLiteral("Star.png"), {}});
    rows.push_back({resourceDir() + QStringLiteral("Bil.png"), QSize(84, 128)});
    rows.push_back({resourceDir() + QStringLiteral("Krock.png"), QSize(64, 64)});
    rows.push_back({resourceDir() + QStringLiteral("Bom.png"), QSize(209, 33)});
    rows.push_back({resourceDir() + QStringLiteral("Starpic.jpg"), QSize(276, 96)});
    rows.push_back({resourceDir() + QStringLiteral("Add.png"), QSize(32, 32)});
    rows.push_back({resourceDir() + QStringLiteral("Run.png"), QSize(32, 32)});
    for (int s : {16, 32, 48, 256}) {
        rows.push_back({resourceDir() + QStringLiteral("icon-%1.png").arg(s), QSize(s, s)});
        rows.push_back({resourceDir() + QStringLiteral("kvbana-%1.png").arg(s), QSize(s, s)});
    }

    for (const Row &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        const QImage img = load(row.path);
        // A QSize made from {} is -1 × -1, which counts as empty, so those rows only have to load.
        if (!row.size.isEmpty()) {
            EXPECT_EQ(img.size(), row.size);
        }
    }
}

TEST(AssetsFiles, SpritesAreTransparentAroundTheirShapes)
{
    for (const QString &path :
         {dataDir() + QStringLiteral("Star.png"), dataDir() + QStringLiteral("gate0.png"),
          resourceDir() + QStringLiteral("Krock.png"), resourceDir() + QStringLiteral("Bil.png")}) {
        SCOPED_TRACE(path.toStdString());
        const QImage img = load(path);
        // An image without an alpha channel reads as opaque everywhere. Stopping here gives that
        // cause instead of a puzzling pixel value below.
        ASSERT_TRUE(img.hasAlphaChannel());
        // The top right corner stands for the background: it must be fully transparent, not merely
        // faint.
        EXPECT_EQ(qAlpha(img.pixel(img.width() - 1, 0)), 0);
    }
}

TEST(AssetsFiles, BarrierIsTheClosedGateAndOpensInSteps)
{
    // QImage's comparison also compares the format, so both sides are brought to one format first;
    // otherwise equal pixels stored differently would count as unequal.
    EXPECT_EQ(
        load(resourceDir() + QStringLiteral("Bom.png")).convertToFormat(QImage::Format_ARGB32),
        load(dataDir() + QStringLiteral("gate0.png")).convertToFormat(QImage::Format_ARGB32));
    // the closed arm reaches across the picture; the open one stands above its post
    auto reach = [](const QImage &img) {
        // Stays -1 when the middle row (16 of 33) has no opaque pixel, so a blank picture has the
        // smallest reach of all.
        int right = -1;
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, img.height() / 2)) > 128)
                right = x;
        return right;
    };
    // Wider than any gate picture (209), so gate 0 passes the first comparison. From then on each
    // step must reach strictly less far than the one before.
    int previous = 1000;
    for (int k = 0; k <= 5; ++k) {
        const int r = reach(load(dataDir() + QStringLiteral("gate%1.png").arg(k)));
        EXPECT_LT(r, previous) << "gate" << k;
        previous = r;
    }
    EXPECT_GT(reach(load(dataDir() + QStringLiteral("gate0.png"))), 190);
    // After the loop this holds the reach of gate 5, the last step.
    EXPECT_LT(previous, 30);
}

TEST(AssetsTruck, ProbesLieOnTheOutlineOfBothSets)
{
    // Pixels with an alpha from 32 to 127 are neither opaque nor open, so the soft edge of the
    // outline cannot satisfy either test by itself. Beyond the picture counts as open, since a
    // probe may sit right at its border.
    auto opaque = [](const QImage &img, int x, int y) {
        return img.rect().contains(x, y) && qAlpha(img.pixel(x, y)) >= 128;
    };
    auto open = [](const QImage &img, int x, int y) {
        return !img.rect().contains(x, y) || qAlpha(img.pixel(x, y)) < 32;
    };
    // whether a pixel within `radius` of p passes `test`
    auto near = [](const QImage &img, QPoint p, int radius, auto test) {
        // Searches a disc, not a square: with radius 6 the offset (6, 0) is tried (36 ≤ 36) but
        // (5, 4) is not (41 > 36).
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (dx * dx + dy * dy <= radius * radius && test(img, p.x() + dx, p.y() + dy))
                    return true;
        return false;
    };
    for (int h = 0; h < 360; h += 15) {
        for (bool loaded : {false, true}) {
            SCOPED_TRACE(probes::truckFileName(h, loaded).toStdString());
            const QImage img = load(dataDir() + probes::truckFileName(h, loaded));
            // The lookup takes only the heading, so one set of probes has to fit both the empty
            // and the loaded picture.
            const probes::ProbeSet set = probes::lookup(probes::memoLines(), h);
            for (size_t k = 0; k < set.size(); ++k) {
                SCOPED_TRACE(k + 1);
                EXPECT_TRUE(img.rect().contains(set[k]));
                // Together the two checks pin the probe to the edge: too far outside and no opaque
                // pixel is within 6, too deep inside and no open one is within 8.
                EXPECT_TRUE(near(img, set[k], 6, opaque));
                EXPECT_TRUE(near(img, set[k], 8, open));
            }
        }
    }
}

TEST(AssetsTruck, LoadedTruckKeepsTheOutline)
{
    for (int h = 0; h < 360; h += 15) {
        SCOPED_TRACE(h);
        const QImage empty = load(dataDir() + probes::truckFileName(h, false))
                                 .convertToFormat(QImage::Format_ARGB32);
        const QImage full =
            load(dataDir() + probes::truckFileName(h, true)).convertToFormat(QImage::Format_ARGB32);
        // The loops below read both pictures at the same coordinates, so unequal sizes must stop
        // the test here.
        ASSERT_EQ(empty.size(), full.size());
        int differentAlpha = 0, differentColour = 0;
        for (int y = 0; y < empty.height(); ++y)
            for (int x = 0; x < empty.width(); ++x) {
                differentAlpha += qAlpha(empty.pixel(x, y)) != qAlpha(full.pixel(x, y));
                differentColour += empty.pixel(x, y) != full.pixel(x, y);
            }
        // With every alpha equal, the differences counted in differentColour can only come from
        // colour, and the shared probes stay valid for the loaded truck.
        EXPECT_EQ(differentAlpha, 0);
        EXPECT_GT(differentColour, 500) << "the logs should show";
    }
    EXPECT_EQ(
        load(resourceDir() + QStringLiteral("Bil.png")).convertToFormat(QImage::Format_ARGB32),
        load(dataDir() + QStringLiteral("Truck 90.png")).convertToFormat(QImage::Format_ARGB32));
}

// Holds no state; it only carries the track number, from 1, that each test reads with GetParam().
class AssetsTrack : public testing::TestWithParam<int>
{
};

TEST_P(AssetsTrack, MaskHoldsOnlyTheColourCode)
{
    const int n = GetParam();
    const TrackInfo &t = catalogue::track(n);
    const QString path = dataDir() + t.mask;

    // 8-bit, run-length compressed
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A BMP begins with a 14-byte file header and a 40-byte info header. Byte 28 is the low byte
    // of the bits per pixel and byte 30 that of the compression, where 1 means 8-bit run-length
    // coding. These are read from the file itself because a loaded QImage no longer tells how it
    // was compressed.
    const QByteArray header = file.read(54);
    ASSERT_EQ(header.size(), 54);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<quint8>(header[28]), 8);
    EXPECT_EQ(static_cast<quint8>(header[30]), 1);

    const QImage mask = load(path);
    EXPECT_EQ(mask.size(), QImageReader(dataDir() + t.picture).size());

    const QRgb black = qRgb(0, 0, 0), road = qRgb(255, 255, 255), blue = qRgb(0, 0, 255),
               magenta = qRgb(255, 0, 255), green = qRgb(0, 255, 0), red = qRgb(255, 0, 0);
    const std::set<QRgb> allowed{black, road, blue, magenta, green, red};
    // A track without this barrier gets a null rectangle, which contains no point, so a single
    // pixel of the band's colour is then already misplaced.
    const QRect band1 = t.barrier1 ? QRect(*t.barrier1, QSize(209, 33)) : QRect();
    const QRect band2 = t.barrier2 ? QRect(*t.barrier2, QSize(209, 33)) : QRect();
    std::map<QRgb, int> count;
    // A band pixel is misplaced in both directions: colour outside the rectangle, and another
    // colour inside it.
    int strays = 0, misplacedBand = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            // The colours built with qRgb are opaque, so the alpha is forced to 255 for the set
            // and the map to match by colour alone.
            const QRgb c = mask.pixel(x, y) | 0xff000000u;
            ++count[c];
            strays += !allowed.count(c);
            // the bands lie exactly under the barrier pictures
            misplacedBand += (c == blue) != band1.contains(x, y);
            misplacedBand += (c == magenta) != band2.contains(x, y);
        }
    EXPECT_EQ(strays, 0);
    EXPECT_EQ(misplacedBand, 0);
    EXPECT_GT(count[black], 0);
    EXPECT_GT(count[road], 0);
    EXPECT_GT(count[green], 0);
    // Red must be there exactly on the tracks that ask for a log. Indexing a colour never seen
    // inserts it with 0, so the comparison holds for absent colours too.
    EXPECT_EQ(count[red] > 0, t.getLog);
}

TEST_P(AssetsTrack, ChoosingTheTrackDoesNotCrash)
{
    HeadlessStage::Options options;
    options.dataDir = dataDir();
    HeadlessStage stage(options);
    // No program is set and nothing is run, so an abort or crash found below comes from setting up
    // the track alone.
    ASSERT_FALSE(stage.chooseTrack(GetParam()).has_value());
    EXPECT_FALSE(stage.state().ABORT);
    EXPECT_EQ(stage.state().CRASCHES, 0);
}

TEST_P(AssetsTrack, SampleSolutionDrivesIntoTheGoal)
{
    const int n = GetParam();
    const TrackInfo &t = catalogue::track(n);
    struct Mode
    {
        const char *name;
        bool demonstration;
        bool barriersHeldOpen;
    };
    // The same solution must do in all three modes, so its pauses have to fit the moving barriers
    // without help from barriersHeldOpen.
    for (const Mode mode :
         {Mode{"demonstration", true, false}, Mode{"barriers held open", false, true},
          Mode{"ordinary run", false, false}}) {
        SCOPED_TRACE(mode.name);
        HeadlessStage::Options options;
        options.dataDir = dataDir();
        options.demonstration = mode.demonstration;
        options.barriersHeldOpen = mode.barriersHeldOpen;
        const auto result = headlessDrive(n, solutions::forTrack(n), options);
        // The message is evaluated only when the assertion fails, that is, when the variant does
        // not hold a DriveResult; fetching the QString on success would throw.
        ASSERT_TRUE(std::holds_alternative<DriveResult>(result))
            << std::get<QString>(result).toStdString();
        const DriveResult &r = std::get<DriveResult>(result);
        EXPECT_EQ(r.outcome, RunOutcome::Goal);
        EXPECT_FALSE(r.crash.has_value());
        EXPECT_EQ(r.crashes, 0);
        EXPECT_EQ(r.log, t.getLog);
        EXPECT_EQ(r.touched.count(probes::Ground::Log) > 0, t.getLog);
        EXPECT_FALSE(r.messages.contains(QStringLiteral("Du är inte tillräckligt nära!")));
        // The truck must meet the ground of exactly the barriers its track has, so a solution
        // cannot pass by going round one.
        EXPECT_EQ(r.touched.count(probes::Ground::Barrier1) > 0, t.barrier1.has_value());
        EXPECT_EQ(r.touched.count(probes::Ground::Barrier2) > 0, t.barrier2.has_value());
    }
}

// The end of testing::Range is exclusive, hence the + 1.
INSTANTIATE_TEST_SUITE_P(AssetsEvery, AssetsTrack, testing::Range(1, catalogue::trackCount + 1),
                         [](const testing::TestParamInfo<int> &param) {
                             return "Bana" + std::to_string(param.param);
                         });

TEST(AssetsDrive, CommandLineDemonstrationReachesTheGoalOnEveryTrack)
{
    for (int n = 1; n <= catalogue::trackCount; ++n) {
        SCOPED_TRACE(n);
        QTemporaryFile program;
        ASSERT_TRUE(program.open());
        // A line break follows the last line too. The file is closed before the process starts, so
        // its text is written out, and it is removed with the object, which therefore has to
        // outlive the run.
        program.write(solutions::forTrack(n).join(QLatin1Char('\n')).toUtf8() + '\n');
        program.close();
        QProcess drive;
        drive.start(QStringLiteral(KURVLEK_DRIVE),
                    {QStringLiteral("--data"), dataDir(), QStringLiteral("--demo"),
                     QString::number(n), program.fileName()});
        // Up to a minute for each track; a run that hangs or does not start ends the test here,
        // before its exit code is read.
        ASSERT_TRUE(drive.waitForFinished(60000));
        EXPECT_EQ(drive.exitCode(), 0) << drive.readAllStandardError().toStdString();
        EXPECT_TRUE(drive.readAllStandardOutput().contains("\"outcome\":\"goal\""));
    }
}

} // namespace
