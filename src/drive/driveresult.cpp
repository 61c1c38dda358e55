#include "drive/driveresult.h"

#include "core/progress/outcome.h"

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
    const qint64 start = stage.clock().now();
    stage.run();

    const UnitState &s = stage.state();
    const Runner::Stats &stats = stage.runner().stats();
    DriveResult r;
    r.track = track;
    r.outcome = stage.tooLong() && !stats.crash ? QStringLiteral("too-long") : outcomeOf(s, stats);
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
    out += "]}";
    return out;
}
