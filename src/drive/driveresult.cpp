/*
 * Drives a program without a window and writes the result as JSON. Both headlessDrive overloads
 * set up a fresh stage, stop with the error text if the track cannot be opened, and otherwise let
 * runOnce run the program and copy the end state into a DriveResult. toJson then writes the keys
 * in a fixed order through withoutAttempts and appends the attempts last. recordJson builds the
 * optional record from its steps and events.
 */
#include "drive/driveresult.h"

#include "core/progress/outcome.h"
#include "drive/orderedjson.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

/// Runs the program once on the track the stage has open and tells how it ended.
DriveResult runOnce(HeadlessStage &stage, const QStringList &program,
                    const HeadlessStage::Options &options)
{
    stage.setProgram(program);
    // The clock is read before and after the run and the difference taken, so the time reported
    // does not depend on where the stage's clock stood at the start.
    const qint64 start = stage.clock().now();
    stage.run();

    const UnitState &s = stage.state();
    const Runner::Stats &stats = stage.runner().stats();
    DriveResult r;
    r.track = s.BANNR;
    r.outcome = Runner::outcome(s, stats);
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
    if (r.outcome == RunOutcome::NoLog)
        r.messages << outcome::missingLog(); // the window's log check says so at the finish
    r.touched = stats.touched;
    // Copied only on request; otherwise the optional stays empty and toJson leaves out the
    // "record" key.
    if (options.record)
        r.record = stage.recorder().last();
    return r;
}

} // namespace

std::variant<DriveResult, QString> headlessDrive(int track, const QStringList &program,
                                                 const HeadlessStage::Options &options)
{
    // The stage lives for this one call, so tries, crashes and the log's state do not carry over
    // from one drive to the next.
    HeadlessStage stage(options);
    if (auto error = stage.chooseTrack(track))
        return *error;
    return runOnce(stage, program, options);
}

std::variant<DriveResult, QString> headlessDrive(const TrackData &track, int slot,
                                                 const QStringList &program,
                                                 const HeadlessStage::Options &options)
{
    HeadlessStage stage(options);
    if (auto error = stage.setUpTrack(track, slot))
        return *error;
    DriveResult r = runOnce(stage, program, options);
    // Set after the run because runOnce only knows the slot's number; with the name present, the
    // JSON shows it in place of that number.
    r.trackName = track.name;
    return r;
}

QString noTrackName()
{
    return u"no-track"_s;
}

QString emptyName()
{
    return u"empty"_s;
}

namespace {

// A time that is not valid and a line of 0 or less become null rather than being left out, so each
// attempt has the same four keys.
QByteArray attemptsJson(const QList<Attempt> &attempts)
{
    QList<QByteArray> items;
    for (const Attempt &a : attempts)
        items << OrderedJson()
                     .add("at"_L1, a.at.isValid() ? QJsonValue(a.at.toString(Qt::ISODate))
                                                  : QJsonValue(QJsonValue::Null))
                     .add("outcome"_L1, a.outcome)
                     .add("line"_L1, a.line > 0 ? QJsonValue(a.line) : QJsonValue(QJsonValue::Null))
                     .add("lines"_L1, QJsonArray::fromStringList(a.list))
                     .toJson();
    return OrderedJson::list(items);
}

QByteArray withoutAttempts(const DriveResult &r);

} // namespace

QByteArray toJson(const DriveResult &r)
{
    QByteArray json = withoutAttempts(r);
    if (r.attempts.isEmpty())
        return json;
    // Reopens the finished object by cutting its closing brace: {"track":3,"outcome":"empty"}
    // becomes {"track":3,"outcome":"empty","attempts":[…]}. This needs JSON that ends exactly with
    // the brace, and at least one key before the comma, which "track" always gives.
    json.chop(1);
    return json + ",\"attempts\":" + attemptsJson(r.attempts) + '}';
}

namespace {

// The keys that tell about the track and the file come first, because the two early returns end
// the object there. An empty list is tested before a missing track, so with both flags set the
// outcome is "empty". Optional keys are left out when unset, but "crash" is written as null after
// a drive without one.
QByteArray withoutAttempts(const DriveResult &r)
{
    OrderedJson out;
    if (r.trackName)
        out.add("track"_L1, *r.trackName);
    else
        out.add("track"_L1, r.track);
    if (r.identity)
        out.add("identity"_L1, *r.identity);
    if (r.draft)
        out.add("draft"_L1, true);
    if (r.owner)
        out.add("owner"_L1, *r.owner);
    if (r.storedStars)
        out.add("stored_stars"_L1, *r.storedStars);
    if (r.listEmpty)
        return out.add("outcome"_L1, emptyName()).toJson();
    if (r.trackMissing)
        return out.add("outcome"_L1, noTrackName()).toJson();
    out.add("outcome"_L1, runOutcomeName(r.outcome));
    if (r.trackChanged)
        out.add("trackChanged"_L1, true);
    if (r.crash) {
        out.addJson("crash"_L1, OrderedJson()
                                    .add("x"_L1, r.crash->x)
                                    .add("y"_L1, r.crash->y)
                                    .add("probe"_L1, r.crash->probe)
                                    .add("kind"_L1, crashKindName(r.crash->kind))
                                    .toJson());
    } else {
        out.add("crash"_L1, QJsonValue::Null);
    }
    out.add("px"_L1, r.px)
        .add("py"_L1, r.py)
        .add("heading"_L1, r.heading)
        .add("log"_L1, r.log)
        .add("tries"_L1, r.tries)
        .add("crashes"_L1, r.crashes)
        .add("frames"_L1, r.frames)
        .add("virtual_ms"_L1, r.virtualMs)
        .add("messages"_L1, QJsonArray::fromStringList(r.messages));
    if (r.record) {
        // Works on a copy, so the result's own record keeps its slot number.
        QJsonObject record = recordJson(*r.record);
        if (r.trackName)
            record[u"track"_s] = *r.trackName; // the slot number means nothing outside the drive
        out.add("record"_L1, record);
    }
    return out.toJson();
}

QJsonObject poseJson(const Pose &p)
{
    return {{u"x"_s, p.x}, {u"y"_s, p.y}, {u"heading"_s, p.heading}, {u"log"_s, p.log}};
}

// The time and the kind are common to all events; the switch adds what belongs to one kind. A
// crash has its wait only when it is above 0, and a goal needs nothing more.
QJsonObject eventJson(const RunEvent &e)
{
    QJsonObject o{{u"t"_s, e.t}, {u"kind"_s, eventKindName(e.kind)}};
    switch (e.kind) {
    case RunEvent::Kind::Crash:
        o[u"x"_s] = e.x;
        o[u"y"_s] = e.y;
        o[u"probe"_s] = e.probe;
        o[u"what"_s] = crashKindName(e.what);
        o[u"phases"_s] = QJsonArray{e.phases[0], e.phases[1]};
        if (e.wait > 0)
            o[u"wait"_s] = e.wait;
        break;
    case RunEvent::Kind::Message:
        o[u"text"_s] = e.text;
        break;
    case RunEvent::Kind::Load:
        o[u"loaded"_s] = e.loaded;
        break;
    case RunEvent::Kind::BarrierGround:
        o[u"barrier"_s] = e.barrier;
        o[u"from"_s] = e.from;
        o[u"to"_s] = e.to;
        break;
    case RunEvent::Kind::Goal:
        break;
    }
    return o;
}

} // namespace

// Steps and events keep the order they have in the record. The keys inside each object do not
// follow the order written here, since QJsonObject sorts them by name; only the outer object,
// built with OrderedJson, has an order chosen by the code.
QJsonObject recordJson(const RunRecord &record)
{
    QJsonArray steps;
    for (const RunStep &s : record.steps) {
        steps.append(QJsonObject{{u"line"_s, s.line},
                                 {u"text"_s, s.text},
                                 {u"start"_s, poseJson(s.start)},
                                 {u"end"_s, poseJson(s.end)},
                                 {u"t0"_s, s.t0},
                                 {u"t1"_s, s.t1},
                                 {u"ended_by"_s, lineEndName(s.endedBy)}});
    }
    QJsonArray events;
    for (const RunEvent &e : record.events)
        events.append(eventJson(e));
    return {{u"track"_s, record.track},
            {u"speed"_s, record.speed},
            {u"demonstration"_s, record.demonstration},
            {u"start"_s, poseJson(record.startPose)},
            {u"steps"_s, steps},
            {u"events"_s, events},
            {u"outcome"_s, runOutcomeName(record.outcome)},
            {u"goal_probes"_s, record.goalProbes}};
}
