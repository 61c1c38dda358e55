#include "app/trackeditor/trackdocument.h"

#include "core/files/randomid.h"

#include <QFileInfo>
#include <QSaveFile>

TrackDocument::TrackDocument(TrackData track, QString path, QString dataDir)
    : track_(std::move(track)), path_(std::move(path)), dataDir_(std::move(dataDir))
{
    if (track_.mask.format() != QImage::Format_RGB32)
        track_.mask = track_.mask.convertToFormat(QImage::Format_RGB32);
    // Any step, done, undone or redone, leaves a track that has not been driven.
    connect(&history_, &QUndoStack::indexChanged, this, [this] {
        if (proof_ && !rebuilding_) {
            proof_.reset();
            emit proofChanged();
        }
    });
}

void TrackDocument::push(TrackStep *step)
{
    history_.push(step);
    keepWithinBound();
}

std::size_t TrackDocument::historyBytes() const
{
    std::size_t n = 0;
    for (int i = 0; i < history_.count(); ++i)
        n += static_cast<const TrackStep *>(history_.command(i))->bytes();
    return n;
}

void TrackDocument::keepWithinBound()
{
    const int count = history_.count();
    std::vector<std::size_t> sizes(static_cast<std::size_t>(count));
    std::size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += sizes[size_t(i)] = static_cast<const TrackStep *>(history_.command(i))->bytes();
    // Only steps that are done go, and never the newest: after a push every step is done.
    const int undoable = history_.index();
    int drop = 0;
    while (total > historyBound && drop < undoable - 1)
        total -= sizes[size_t(drop++)];
    if (drop == 0)
        return;
    // A history cannot lose its first steps: it is made again of the rest, their data moved.
    std::vector<TrackStep *> kept;
    for (int i = drop; i < count; ++i)
        kept.push_back(
            const_cast<TrackStep *>(static_cast<const TrackStep *>(history_.command(i)))->moved());
    const int clean = history_.cleanIndex();
    rebuilding_ = true;
    history_.clear();
    if (clean != drop)
        history_.resetClean();
    for (size_t k = 0; k < kept.size(); ++k) {
        history_.push(kept[k]);
        if (drop + int(k) + 1 == clean)
            history_.setClean();
    }
    rebuilding_ = false;
    if (dropped_ == 0) {
        dropped_ = drop;
        emit historyTrimmed();
    } else {
        dropped_ += drop;
    }
}

void TrackDocument::beginStroke()
{
    strokeBefore_ = track_.mask; // shared until the stroke paints: then the one copy
    touched_.assign(size_t(masktiles::tilesOf(track_.mask.rect(), track_.mask.size()).size()),
                    false);
}

void TrackDocument::strokePaint(const QRect &dirty, const std::function<void(QImage &mask)> &paint)
{
    if (strokeBefore_.isNull())
        beginStroke();
    const QSize size = track_.mask.size();
    paint(track_.mask);
    if (track_.mask.size() != size)
        track_.mask = strokeBefore_; // a mask of another size is not this track's
    else if (track_.mask.format() != QImage::Format_RGB32)
        track_.mask = track_.mask.convertToFormat(QImage::Format_RGB32);
    const QRect rect = dirty & track_.mask.rect();
    for (const int tile : masktiles::tilesOf(rect, size))
        touched_[size_t(tile)] = true;
    emit maskChanged(rect);
}

void TrackDocument::endStroke(const QString &name)
{
    const QImage before = std::move(strokeBefore_);
    strokeBefore_ = QImage();
    std::vector<MaskTile> tiles;
    const QImage &after = track_.mask;
    for (size_t n = 0; n < touched_.size(); ++n) {
        if (!touched_[n])
            continue;
        const QRect rect = masktiles::tileRect(int(n), after.size());
        if (before.isNull() || masktiles::same(before, after, rect))
            continue;
        tiles.push_back({int(n), masktiles::pack(before, rect, palette_),
                         masktiles::pack(after, rect, palette_)});
    }
    touched_.clear();
    if (!tiles.empty())
        push(new MaskPatch(*this, name, std::move(tiles)));
}

void TrackDocument::setProof(trackproof::Proof proof)
{
    proof_ = std::move(proof);
    emit proofChanged();
}

bool TrackDocument::prove(QString &error)
{
    auto result = trackproof::prove(track_, dataDir_);
    if (QString *why = std::get_if<QString>(&result)) {
        error = std::move(*why);
        return false;
    }
    setProof(std::get<trackproof::Proof>(std::move(result)));
    return true;
}

QString TrackDocument::saveRefusal() const
{
    if (track_.name.trimmed().isEmpty())
        return QStringLiteral("Ge banan ett namn innan du sparar den.");
    return {};
}

bool TrackDocument::save(const QString &path, QString &error, bool asNewTrack)
{
    error = saveRefusal();
    if (!error.isEmpty())
        return false;
    // The teacher's work is always kept: a track whose sample, driven now, does not reach the
    // goal (or cannot be driven) is saved as a draft, which pupils are not given to play.
    QString notDriven;
    const bool driven = prove(notDriven);
    TrackData saved = track_;
    saved.draft = !driven || !proved();
    if (asNewTrack)
        saved.id = randomid::make();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(trackfile::write(saved)) < 0 ||
        !file.commit()) {
        error = QStringLiteral("Banan kunde inte sparas i \"%1\": %2")
                    .arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    // What the file now says the track is; neither is an edit of it.
    track_.draft = saved.draft;
    track_.id = saved.id;
    path_ = path;
    markSaved();
    return true;
}
