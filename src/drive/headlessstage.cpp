/*
 * Lets the runner drive on a virtual clock: its waits move logical time, and the barrier timers
 * tick on that same clock. Choosing a track checks the pictures and keeps the mask, and the
 * program's lines are set separately; both must be in place before run(), since the runner gets
 * them from this stage. Errors in reading pictures are returned as texts.
 */
#include "drive/headlessstage.h"

#include "core/engine/trackopening.h"
#include "core/track/barrier.h"
#include "core/track/builtintrack.h"
#include "core/track/catalogue.h"
#include "core/track/picturereader.h"

// Members are built in the order the class declares them, so the state and the clock exist before
// the runner and the timers that use them. The timer callbacks hold this, so the stage must stay
// where it was made.
HeadlessStage::HeadlessStage(Options options)
    : options_(std::move(options)), runner_(s_, *this, clock_),
      bom1timer_(clock_.addTimer(barrier::tickMs, [this] { barrier::tick(s_.BP, s_.GATE1UP); })),
      bom2timer_(clock_.addTimer(barrier::tickMs, [this] { barrier::tick(s_.BP2, s_.GATE2UP); }))
{
    s_.BDIR = options_.dataDir;
    s_.CHANGESAVED = true;
    runner_.addListener(&recorder_);
}

const QStringList &HeadlessStage::probeMemo() const
{
    return probes::memoLines();
}

std::optional<QString> HeadlessStage::loadTruck(const QString &fileName)
{
    // Only sizes that could be read are kept, so a failed picture is tried again the next time. On
    // an error truckSize_ keeps its former value.
    auto it = truckSizes_.constFind(fileName);
    if (it == truckSizes_.constEnd()) {
        const auto size = truckPictureSize(fileName);
        if (const QString *error = std::get_if<QString>(&size))
            return *error;
        it = truckSizes_.insert(fileName, std::get<QSize>(size));
    }
    truckSize_ = *it;
    return std::nullopt;
}

void HeadlessStage::DELAY(int MS)
{
    // Every wait checks the bound, so a runaway line ("Sväng vänster(2147483647)", a pause of
    // days) ends after the bound's worth of waits instead of running them all.
    const qint64 product = static_cast<qint64>(MS) * options_.speed;
    // What is left of this run's bound. With maxMs 1000 and 900 already gone, 100 is left: a wait
    // of 50 at speed 2 makes exactly 100 and is let through, one of 60 makes 120, so the clock
    // moves 100 and the run is stopped.
    const qint64 left = options_.maxMs - (clock_.now() - runStart_);
    if (product > left) {
        clock_.delay(left);
        tooLong_ = true;
        runner_.stop(LineEnd::TooLong);
        return;
    }
    clock_.delay(product);
}

void HeadlessStage::startBarrierTimer(int which)
{
    // The barrier is put at its highest position and its timer is not started, so no tick moves
    // it.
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

std::variant<QSize, QString> HeadlessStage::truckPictureSize(const QString &fileName) const
{
    return readPictureSize(fileName);
}

std::variant<QImage, QString> HeadlessStage::readPicture(const QString &fileName) const
{
    // The names are simply joined, so the folder must end in "/".
    const QString path = s_.BDIR + fileName;
    return options_.pictures ? options_.pictures->image(path) : picturereader::read(path);
}

std::variant<QSize, QString> HeadlessStage::readPictureSize(const QString &fileName) const
{
    const QString path = s_.BDIR + fileName;
    return options_.pictures ? options_.pictures->size(path) : picturereader::readSize(path);
}

std::optional<QString> HeadlessStage::chooseTrack(int number)
{
    const TrackInfo &t = catalogue::track(number);
    // The picture itself is never shown here; that it can be read is enough.
    const auto picture = readPictureSize(t.picture);
    if (const QString *error = std::get_if<QString>(&picture))
        return *error;
    // The mask is read whole, unlike the picture, because it is handed on with the track.
    const auto mask = readPicture(t.mask);
    if (const QString *error = std::get_if<QString>(&mask))
        return *error;
    // Compared before the track is opened, so a mask that does not fit leaves the current track as
    // it was.
    if (auto misfit = picturereader::maskProblem(s_.BDIR + t.mask, std::get<QImage>(mask).size(),
                                                 std::get<QSize>(picture)))
        return misfit;
    return setUpTrack(builtintrack::make(number, QImage(), std::get<QImage>(mask)), number);
}

std::optional<QString> HeadlessStage::setUpTrack(const TrackData &t, int trackNumber)
{
    // The number and the mask are set in the callback, so trackopening::open decides when they
    // change.
    return trackopening::open(s_, *this, runner_, t, [&] {
        s_.BANNR = trackNumber;
        mask_ = t.mask;
    });
}

void HeadlessStage::run()
{
    if (options_.demonstration)
        s_.DRIVETHRU = true;
    // The clock is not set back between runs, so the bound counts from here: a run begun at 5000
    // with maxMs 1000 may last until 6000.
    runStart_ = clock_.now();
    tooLong_ = false;
    runner_.run();
}
