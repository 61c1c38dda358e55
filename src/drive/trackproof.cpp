#include "drive/trackproof.h"

#include "core/engine/barrierspans.h"
#include "core/engine/probes.h"
#include "core/engine/runstory.h"
#include "core/track/barrier.h"
#include "drive/headlessstage.h"

#include <algorithm>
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
        int line = 0;
    };
    std::vector<Placement> placements;

    void selectLine(int index) override { line_ = index; }
    void placeView(int x, int y) override
    {
        // Only the placements a run tests: the runner places the truck at its start before.
        if (!runner().running() || state().ABORT)
            return;
        const QSize size = truckSize();
        const QPoint origin(x - size.width() / 2, y - size.height() / 2);
        for (const QPoint offset : probes::lookup(probeMemo(), state().CARDIR)) {
            const QPoint p = origin + offset;
            if (placements.empty() || placements.back().probe != p)
                placements.push_back({p, line_});
        }
    }

private:
    int line_ = 0;
};

bool isWall(const QImage &mask, int x, int y)
{
    return (reinterpret_cast<const QRgb *>(mask.constScanLine(y))[x] & 0xFFFFFFu) == 0;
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
    const int w = mask.width(), h = mask.height();
    if (!mask.rect().contains(p))
        return 0;
    // The edge: the first pixel outside is as near as a wall there.
    int best = std::min({p.x() + 1, p.y() + 1, w - p.x(), h - p.y()});
    qint64 best2 = qint64(best) * best;
    const qint64 limit2 = qint64(atMost + 1) * (atMost + 1);
    best2 = std::min(best2, limit2);
    // Rings of growing distance (Chebyshev r); a pixel on ring r lies at least r away, so the
    // search ends when r alone is as far as the nearest wall found.
    for (int r = 0; qint64(r) * r < best2; ++r) {
        const int top = p.y() - r, bottom = p.y() + r, left = p.x() - r, right = p.x() + r;
        const auto look = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h || !isWall(mask, x, y))
                return;
            const qint64 dx = x - p.x(), dy = y - p.y();
            best2 = std::min(best2, dx * dx + dy * dy);
        };
        for (int x = left; x <= right; ++x) {
            look(x, top);
            if (r > 0)
                look(x, bottom);
        }
        for (int y = top + 1; y < bottom; ++y) {
            look(left, y);
            look(right, y);
        }
    }
    // The free pixels in between: the distance to the wall pixel, less the pixel itself.
    const int distance = int(std::floor(std::sqrt(double(best2)) + 1e-9));
    return std::clamp(distance - 1, 0, atMost);
}

std::optional<Margin> closestMargin(const RunRecord &record)
{
    std::optional<Margin> closest;
    for (const barrierspans::GroundBar &bar : barrierspans::groundBars(record)) {
        const bool openAll = std::all_of(bar.parts.cbegin(), bar.parts.cend(),
                                         [](const barrierspans::Span &s) { return s.open; });
        if (!openAll)
            continue;
        const int start = record.barrierStart[size_t(bar.barrier - 1)];
        const auto spans =
            barrierspans::spans(bar.barrier, bar.to, bar.to + barrier::cycleMs + 1, start);
        const auto closed = std::find_if(spans.cbegin(), spans.cend(),
                                         [](const barrierspans::Span &s) { return !s.open; });
        if (closed == spans.cend())
            continue;
        const qint64 ms = closed->from - bar.to;
        if (!closest || ms < closest->ms)
            closest = Margin{ms, bar.barrier, lineAt(record, bar.to)};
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

    const QImage mask = stage.mask().format() == QImage::Format_RGB32
                            ? stage.mask()
                            : stage.mask().convertToFormat(QImage::Format_RGB32);
    int best = INT_MAX / 2;
    for (const ProofStage::Placement &p : stage.placements) {
        // Each search is bounded by the narrowest gap so far: only a narrower one matters.
        const int gap = gapAt(mask, p.probe, best);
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
        parts << QStringLiteral("Minsta marginal vid en bom: %1 s (bom %2, rad %3).")
                     .arg(runstory::seconds(proof.closest->ms))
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
        out << QStringLiteral("Lastbilen hinner förbi bom %1 bara %2 s innan den stängs (rad %3).")
                   .arg(proof.closest->barrier)
                   .arg(runstory::seconds(proof.closest->ms))
                   .arg(proof.closest->line + 1);
    return out;
}

} // namespace trackproof
