#include "drive/trackproof.h"

#include "core/engine/barrierspans.h"
#include "core/engine/probes.h"
#include "core/engine/runstory.h"
#include "core/engine/truckpose.h"
#include "core/track/barrier.h"
#include "drive/headlessstage.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace trackproof {

namespace {

/// The headless stage, which besides notes where the probes stand at every placement of a run.
class ProofStage : public HeadlessStage
{
public:
    using HeadlessStage::HeadlessStage;

    struct Placement
    {
        QPoint probe;
        int index = 0; ///< which of the seven probes
        int line = 0;
    };
    std::vector<Placement> placements;

    void selectLine(int index) override { line_ = index; }
    void placeView(int x, int y) override
    {
        // Only the placements a run tests: the runner places the truck at its start before.
        if (!runner().running() || state().ABORT)
            return;
        const probes::ProbeSet set = truckpose::placed(QPoint(x, y), truckSize(),
                                                       probes::lookup(probeMemo(), state().CARDIR));
        for (int k = 0; k < int(set.size()); ++k)
            placements.push_back({set[size_t(k)], k, line_});
    }

private:
    int line_ = 0;
};

/// The walls of a mask, one byte a pixel: what the gap searches read most.
class WallMap
{
public:
    explicit WallMap(const QImage &mask) : w_(mask.width()), h_(mask.height())
    {
        wall_.resize(size_t(w_) * size_t(h_));
        if (mask.format() == QImage::Format_Indexed8) {
            // The masks of the built-in tracks: the colour table says which index is a wall.
            std::array<uchar, 256> isWall{};
            const QList<QRgb> table = mask.colorTable();
            for (qsizetype i = 0; i < table.size() && i < 256; ++i)
                isWall[size_t(i)] = (table[i] & 0xFFFFFFu) == 0;
            for (int y = 0; y < h_; ++y) {
                const uchar *row = mask.constScanLine(y);
                uchar *out = wall_.data() + size_t(y) * size_t(w_);
                for (int x = 0; x < w_; ++x)
                    out[x] = isWall[row[x]];
            }
            return;
        }
        const QImage rgb = mask.format() == QImage::Format_RGB32
                               ? mask
                               : mask.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < h_; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            uchar *out = wall_.data() + size_t(y) * size_t(w_);
            for (int x = 0; x < w_; ++x)
                out[x] = (row[x] & 0xFFFFFFu) == 0;
        }
    }
    int width() const { return w_; }
    int height() const { return h_; }
    bool wall(int x, int y) const { return wall_[size_t(y) * size_t(w_) + size_t(x)] != 0; }

private:
    int w_;
    int h_;
    std::vector<uchar> wall_;
};

int gapIn(const WallMap &map, QPoint p, int atMost)
{
    const int w = map.width(), h = map.height();
    if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h)
        return 0;
    // The edge: the first pixel outside is as near as a wall there.
    const int edge = std::min({p.x() + 1, p.y() + 1, w - p.x(), h - p.y()});
    qint64 best2 = std::min(qint64(edge) * edge, qint64(atMost + 1) * (atMost + 1));
    // Rings of growing distance (Chebyshev r); a pixel on ring r lies at least r away, so the
    // search ends when r alone is as far as the nearest wall found.
    for (int r = 1; qint64(r) * r < best2; ++r) {
        const int top = p.y() - r, bottom = p.y() + r, left = p.x() - r, right = p.x() + r;
        const auto look = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h || !map.wall(x, y))
                return;
            const qint64 dx = x - p.x(), dy = y - p.y();
            best2 = std::min(best2, dx * dx + dy * dy);
        };
        for (int x = left; x <= right; ++x) {
            look(x, top);
            look(x, bottom);
        }
        for (int y = top + 1; y < bottom; ++y) {
            look(left, y);
            look(right, y);
        }
    }
    if (map.wall(p.x(), p.y()))
        best2 = 0;
    // The free pixels in between: the distance to the wall pixel, less the pixel itself.
    const int distance = int(std::floor(std::sqrt(double(best2)) + 1e-9));
    return std::clamp(distance - 1, 0, atMost);
}

int lineAt(const RunRecord &record, qint64 t)
{
    for (const RunStep &step : record.steps)
        if (step.t0 <= t && t <= step.t1)
            return step.line;
    return record.steps.isEmpty() ? 0 : record.steps.last().line;
}

} // namespace

int gapAt(const QImage &mask, QPoint p, int atMost)
{
    return gapIn(WallMap(mask), p, atMost);
}

std::optional<Margin> closestMargin(const RunRecord &record)
{
    std::optional<Margin> closest;
    const auto consider = [&](const Margin &m) {
        if (!closest || m.ms < closest->ms)
            closest = m;
    };
    for (const barrierspans::GroundBar &bar : barrierspans::groundBars(record)) {
        const bool openAll = std::all_of(bar.parts.cbegin(), bar.parts.cend(),
                                         [](const barrierspans::Span &s) { return s.open; });
        if (!openAll)
            continue;
        const int start = record.barrierStart[size_t(bar.barrier - 1)];
        // Later: until the barrier closes after the last touch.
        const auto after =
            barrierspans::spans(bar.barrier, bar.to, bar.to + barrier::cycleMs + 1, start);
        const auto closed = std::find_if(after.cbegin(), after.cend(),
                                         [](const barrierspans::Span &s) { return !s.open; });
        if (closed != after.cend())
            consider(Margin{closed->from - bar.to, bar.barrier, lineAt(record, bar.to), false});
        // Earlier: back to where the open stretch of the first touch began; a barrier open
        // since the run's start leaves no earlier arrival that crashes.
        const qint64 back = std::max<qint64>(0, bar.from - barrier::cycleMs - 1);
        const auto before = barrierspans::spans(bar.barrier, back, bar.from + 1, start);
        if (before.size() > 1 && before.last().open)
            consider(
                Margin{bar.from - before.last().from, bar.barrier, lineAt(record, bar.from), true});
    }
    return closest;
}

std::variant<Proof, QString> prove(const TrackData &track, const QString &dataDir)
{
    HeadlessStage::Options options;
    options.dataDir = dataDir;
    options.speed = 1;
    ProofStage stage(options);
    if (const auto error = stage.setUpTrack(track, 0))
        return *error;
    stage.setProgram(track.sample);
    stage.run();

    Proof proof;
    if (const auto &last = stage.recorder().last())
        proof.record = *last;
    proof.passed = proof.record.outcome == RunOutcome::Goal;
    if (!proof.passed) {
        proof.sentence = runstory::endText(proof.record);
        if (proof.sentence.isEmpty())
            proof.sentence = QStringLiteral("Provkörningen nådde inte målet.");
    }

    const WallMap walls(stage.mask());
    // Each search is bounded by the narrowest gap so far: only a narrower one matters. And a
    // probe that has moved d pixels since its gap g was measured has at least g - ceil(d) now
    // (the distance to a wall changes no faster than the probe moves), so most placements need
    // no search at all.
    constexpr int lookAhead = 24;
    int best = INT_MAX / 2;
    struct Last
    {
        QPoint at;
        int gap = -1;
    };
    std::array<Last, 7> last{};
    for (const ProofStage::Placement &p : stage.placements) {
        Last &l = last[size_t(p.index)];
        if (l.gap >= 0) {
            const QPoint d = p.probe - l.at;
            const int moved = int(std::ceil(std::hypot(d.x(), d.y())));
            if (l.gap - moved >= best)
                continue;
        }
        // Measured a little beyond the narrowest so far, so that the probe may move that far
        // before it needs measuring again.
        const int gap = gapIn(walls, p.probe, std::min(best, INT_MAX / 4) + lookAhead);
        l = {p.probe, gap};
        if (!proof.narrowest || gap < best) {
            best = gap;
            proof.narrowest = Gap{gap, p.line, p.probe};
        }
    }
    proof.closest = closestMargin(proof.record);
    return proof;
}

QString summary(const Proof &proof)
{
    QStringList parts;
    if (proof.narrowest)
        parts << QStringLiteral("Minsta avstånd till en vägg: %1 px (rad %2).")
                     .arg(proof.narrowest->pixels)
                     .arg(proof.narrowest->line + 1);
    if (proof.closest)
        parts << QStringLiteral("Minsta marginal vid en bom: %1 s om lastbilen kommer %2 (bom %3, "
                                "rad %4).")
                     .arg(runstory::seconds(proof.closest->ms), proof.closest->earlier
                                                                    ? QStringLiteral("tidigare")
                                                                    : QStringLiteral("senare"))
                     .arg(proof.closest->barrier)
                     .arg(proof.closest->line + 1);
    return parts.join(u' ');
}

QStringList warnings(const Proof &proof)
{
    QStringList out;
    if (proof.narrowest && proof.narrowest->pixels < gapWarning)
        out << QStringLiteral("Lastbilen kommer bara %1 px från en vägg på rad %2: en elev får "
                              "knappt plats.")
                   .arg(proof.narrowest->pixels)
                   .arg(proof.narrowest->line + 1);
    if (proof.closest && proof.closest->ms < marginWarningMs)
        out << (proof.closest->earlier
                    ? QStringLiteral("Lastbilen når bom %1 bara %2 s efter att den öppnats (rad "
                                     "%3).")
                    : QStringLiteral("Lastbilen hinner förbi bom %1 bara %2 s innan den stängs "
                                     "(rad %3)."))
                   .arg(proof.closest->barrier)
                   .arg(runstory::seconds(proof.closest->ms))
                   .arg(proof.closest->line + 1);
    return out;
}

} // namespace trackproof
