#include "drive/driveresult.h"

#include "core/progress/outcome.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

std::variant<DriveResult, QString> headlessDrive(int track, const QStringList &program,
                                                 const HeadlessStage::Options &options)
{
    HeadlessStage stage(options);
    if (auto error = stage.chooseTrack(track))
        return *error;
    stage.setProgram(program);
    const qint64 start = stage.clock().now();
    stage.run();

    const UnitState &s = stage.state();
    const Runner::Stats &stats = stage.runner().stats();
    DriveResult r;
    r.track = track;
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
    if (r.outcome == QLatin1String("no-log"))
        r.messages << outcome::missingLog(); // the window's log check says so at the finish
    r.touched = stats.touched;
    if (options.record)
        r.record = stage.recorder().last();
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
    auto number = [&](const char *name, qint64 v) {
        key(name);
        out += QByteArray::number(v) + ',';
    };
    number("track", r.track);
    if (r.owner) {
        key("owner");
        out += jsonString(*r.owner) + ',';
    }
    if (r.storedStars)
        number("stored_stars", *r.storedStars);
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
    out += ']';
    if (r.record)
        out += ",\"record\":" + QJsonDocument(recordJson(*r.record)).toJson(QJsonDocument::Compact);
    out += '}';
    return out;
}

namespace {

QJsonObject poseJson(const Pose &p)
{
    return {{u"x"_s, p.x}, {u"y"_s, p.y}, {u"heading"_s, p.heading}, {u"log"_s, p.log}};
}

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
            {u"outcome"_s, record.outcome}};
}
