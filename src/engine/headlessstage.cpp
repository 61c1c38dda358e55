/*
 * Runs a driving program without a window and turns the way it ended into a result and its JSON
 * text. headlessDrive builds a fresh stage, chooses the track, sets the program, runs it, and then
 * copies what the shared state and the runner's statistics hold. The stage, the runner and the
 * barrier timers all work on the same state object, and waiting goes through the stage's own
 * clock. A track must be chosen before the run, since that loads the mask, places the truck and
 * starts the barriers. A picture that cannot be read ends the drive before it starts, with a
 * sentence instead of a result.
 */
#include "engine/headlessstage.h"

#include "progress/outcome.h"
#include "track/barrier.h"
#include "track/catalogue.h"
#include "track/trackstate.h"

#include <QImageReader>

QString unreadablePicture(const QString &path)
{
    return QStringLiteral("Bilden %1 kunde inte läsas.").arg(path);
}

// The timer callbacks capture this stage, so it must stay at the same address for as long as the
// clock can fire them.
HeadlessStage::HeadlessStage(Options options)
    : options_(std::move(options)), runner_(s_, *this),
      bom1timer_(clock_.addTimer(barrier::tickMs, [this] { barrier::tick(s_.BP, s_.GATE1UP); })),
      bom2timer_(clock_.addTimer(barrier::tickMs, [this] { barrier::tick(s_.BP2, s_.GATE2UP); }))
{
    // File names are appended to this directly, so the folder has to end with its separator.
    s_.BDIR = options_.dataDir;
    s_.CHANGESAVED = true;
}

const QStringList &HeadlessStage::probeMemo() const
{
    return probes::memoLines();
}

std::optional<QString> HeadlessStage::loadTruck(const QString &fileName)
{
    // Sizes are kept by file name alone, which holds only while the picture folder stays the same.
    // A failed read is not stored, so the next call tries the file again.
    auto it = truckSizes_.constFind(fileName);
    if (it == truckSizes_.constEnd()) {
        const QSize size = truckPictureSize(fileName);
        if (!size.isValid())
            return unreadablePicture(s_.BDIR + fileName);
        it = truckSizes_.insert(fileName, size);
    }
    truckSize_ = *it;
    return std::nullopt;
}

void HeadlessStage::DELAY(int MS)
{
    // Widened to 64 bits before the multiplication. With a speed of 3, a delay of 20 becomes 60 ms
    // on the clock.
    clock_.delay(static_cast<qint64>(MS) * options_.speed);
}

void HeadlessStage::startBarrierTimer(int which)
{
    // A barrier held open is put at its highest position and its timer is left unstarted, so no
    // tick moves it down again.
    if (options_.barriersHeldOpen) {
        (which == 1 ? s_.BP : s_.BP2) = barrier::highest;
        return;
    }
    clock_.start(which == 1 ? bom1timer_ : bom2timer_);
}

void HeadlessStage::stopBarrierTimer(int which)
{
    clock_.stop(which == 1 ? bom1timer_ : bom2timer_);
}

QSize HeadlessStage::truckPictureSize(const QString &fileName) const
{
    return QImageReader(s_.BDIR + fileName).size();
}

std::optional<QString> HeadlessStage::chooseTrack(int number)
{
    const TrackInfo &t = catalogue::track(number);
    const QString picture = s_.BDIR + t.picture;
    // Only the size of the track's picture is asked for, as a check that it can be read; the mask
    // is the image that is decoded and kept.
    const QSize pictureSize = QImageReader(picture).size();
    if (!pictureSize.isValid())
        return unreadablePicture(picture);
    const QImage mask(s_.BDIR + t.mask);
    if (mask.isNull())
        return unreadablePicture(s_.BDIR + t.mask);
    return setUpTrack(t, mask);
}

std::optional<QString> HeadlessStage::setUpTrack(const TrackInfo &t, const QImage &mask)
{
    // The timers of a track chosen earlier must not go on moving the barriers of the new one.
    stopBarrierTimer(1);
    stopBarrierTimer(2);
    trackstate::choose(s_, t);
    s_.BANNR = t.number;
    mask_ = mask;

    // The heading comes first because the truck's file name depends on it, and loadTruck must have
    // set the truck's size before the truck is placed.
    s_.CARDIR = s_.STARTDIR;
    if (auto error = loadTruck(probes::truckFileName(s_.CARDIR, s_.LOGLOADED)))
        return error;
    trackstate::placeAtStart(s_, t, truckSize_);
    runner_.carpos(s_.PX, s_.PY);
    trackstate::clearResults(s_);
    if (s_.GATE1)
        startBarrierTimer(1);
    if (s_.GATE2)
        startBarrierTimer(2);
    return std::nullopt;
}

void HeadlessStage::run()
{
    if (options_.demonstration)
        s_.DRIVETHRU = true;
    clock_.beginRun();
    runner_.run();
    clock_.endRun();
}

// The order of the tests decides: a crash outranks a finish, and a finish outranks a stop.
// Reaching the finish on a track that wants the log, without having it loaded, gives "no-log"
// rather than "goal".
QString outcomeOf(const UnitState &s, const Runner::Stats &stats)
{
    if (stats.crash)
        return QStringLiteral("crash");
    if (s.FINISH)
        return (s.GETLOG && !s.LOGLOADED) ? QStringLiteral("no-log") : QStringLiteral("goal");
    if (stats.stopped)
        return QStringLiteral("stopped");
    return QStringLiteral("ended");
}

QString crashKindName(probes::CrashKind kind)
{
    switch (kind) {
    case probes::CrashKind::Edge:
        return QStringLiteral("edge");
    case probes::CrashKind::Barrier1:
        return QStringLiteral("barrier1");
    case probes::CrashKind::Barrier2:
        return QStringLiteral("barrier2");
    // Every kind not named above is reported as a wall.
    default:
        return QStringLiteral("wall");
    }
}

std::variant<DriveResult, QString> headlessDrive(int track, const QStringList &program,
                                                 const HeadlessStage::Options &options)
{
    HeadlessStage stage(options);
    if (auto error = stage.chooseTrack(track))
        return *error;
    stage.setProgram(program);
    // Read after the track is set up, so virtualMs covers the run alone: from 200 to 1700 gives
    // 1500.
    const qint64 start = stage.clock().now();
    stage.run();

    const UnitState &s = stage.state();
    const Runner::Stats &stats = stage.runner().stats();
    DriveResult r;
    r.track = track;
    r.outcome = outcomeOf(s, stats);
    r.crash = stats.crash;
    r.px = s.PX;
    r.py = s.PY;
    r.heading = s.CARDIR;
    r.log = s.LOGLOADED;
    r.tries = s.TRIES;
    r.crashes = s.CRASCHES;
    r.frames = stats.frames;
    r.virtualMs = stage.clock().now() - start;
    r.messages = stats.messages;
    if (r.outcome == QLatin1String("no-log"))
        r.messages << outcome::missingLog(); // the window's log check says so at the finish
    r.touched = stats.touched;
    return r;
}

namespace {

QByteArray jsonString(const QString &text)
{
    QByteArray out = "\"";
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
            else
                out += QString(c).toUtf8();
        }
    }
    return out + "\"";
}

} // namespace

QByteArray toJson(const DriveResult &r)
{
    QByteArray out = "{";
    auto key = [&out](const char *name) { out += '"' + QByteArray(name) + "\":"; };
    // Each number brings its own trailing comma, so a field written this way cannot be the last in
    // the object. The messages array closes it without one.
    auto number = [&](const char *name, qint64 v) {
        key(name);
        out += QByteArray::number(v) + ',';
    };
    number("track", r.track);
    key("outcome");
    out += jsonString(r.outcome) + ',';
    key("crash");
    if (r.crash) {
        out += "{\"x\":" + QByteArray::number(r.crash->x) +
               ",\"y\":" + QByteArray::number(r.crash->y) +
               ",\"probe\":" + QByteArray::number(r.crash->probe) +
               ",\"kind\":" + jsonString(crashKindName(r.crash->kind)) + "},";
    } else {
        out += "null,";
    }
    number("px", r.px);
    number("py", r.py);
    number("heading", r.heading);
    key("log");
    out += r.log ? "true," : "false,";
    number("tries", r.tries);
    number("crashes", r.crashes);
    number("frames", r.frames);
    number("virtual_ms", r.virtualMs);
    key("messages");
    out += '[';
    for (int i = 0; i < r.messages.size(); ++i)
        out += (i ? "," : "") + jsonString(r.messages[i]);
    out += "]}";
    return out;
}
