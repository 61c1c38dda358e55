/*
 * Holds a copy of one track's attempts, newest first, and answers the table's questions about
 * them. set() replaces everything at once; after that the rows stay fixed and only records_ fills
 * up, as record() drives a run the first time it is needed. The sentence column goes through
 * record(), while time, outcome and changes come from the stored attempts alone. A row's
 * predecessor is the row below it, which listBefore() and changes() rely on.
 */
#include "app/attempts/attemptsmodel.h"

#include "app/attempts/attemptrun.h"
#include "app/classview/classmodel.h"
#include "drive/classtable.h"

#include <algorithm>

void AttemptsModel::set(const TrackAttempts &attempts, const TrackData &track, int slot,
                        const QString &pictures)
{
    beginResetModel();
    newestFirst_ = attempts.attempts;
    // Attempts are kept oldest first: of three, the one at index 2 becomes row 0.
    std::reverse(newestFirst_.begin(), newestFirst_.end());
    track_ = track;
    slot_ = slot;
    dataDir_ = pictures;
    dropped_ = attempts.dropped;
    // Kept runs belong to the old rows and track, so every entry goes back to not yet driven.
    records_.assign(size_t(newestFirst_.size()), std::nullopt);
    endResetModel();
}

const Attempt &AttemptsModel::attempt(int row) const
{
    return newestFirst_.at(row);
}

const std::optional<RunRecord> &AttemptsModel::record(int row) const
{
    auto &kept = records_.at(size_t(row));
    // The outer optional tells whether the run was tried, the inner one whether it gave a record.
    // A failed drive is thus kept too and not repeated each time the table is painted.
    if (!kept) {
        const Attempt &a = attempt(row);
        kept = attemptrun::drive(track_, slot_, a.list, a.speed, dataDir_);
    }
    return *kept;
}

QStringList AttemptsModel::listBefore(int row) const
{
    // For the last row, the oldest attempt, there is nothing below and the list is empty.
    return row + 1 < newestFirst_.size() ? attempt(row + 1).list : QStringList();
}

linediff::Diff AttemptsModel::changes(int row) const
{
    return linediff::compare(listBefore(row), attempt(row).list);
}

int AttemptsModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(newestFirst_.size());
}

int AttemptsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AttemptsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Attempt &a = attempt(index.row());
    // A function rather than a value, so that roles which need no text, such as the background, do
    // not drive a run for the sentence.
    const auto text = [&]() -> QString {
        switch (index.column()) {
        case Time:
            return attemptrun::timeText(a.at);
        case Outcome:
            return attemptrun::sign(a);
        case Sentence: {
            const auto &run = record(index.row());
            // Without a run to describe, the sentence falls back on the meaning of the stored
            // outcome.
            return run ? attemptrun::sentence(*run) : classtable::meaning(attemptrun::verdict(a));
        }
        case Changes: {
            const int n = changes(index.row()).changes();
            return n == 0 ? QStringLiteral("inga") : n == 1 ? QStringLiteral("1 rad")
                                                            : QStringLiteral("%1 rader").arg(n);
        }
        }
        return {};
    };
    switch (role) {
    case Qt::DisplayRole:
        return text();
    case Qt::ToolTipRole:
        // The outcome cell shows just a sign, so its tooltip and accessible text give the meaning
        // in words.
        return index.column() == Outcome ? classtable::meaning(attemptrun::verdict(a)) : text();
    case Qt::AccessibleTextRole:
        return index.column() == Outcome ? classtable::meaning(attemptrun::verdict(a)) : text();
    case Qt::BackgroundRole:
        // The sign on the colour the class overview gives it.
        if (index.column() == Outcome) {
            // A verdict without a valid colour keeps the table's ordinary background.
            if (const QColor c = ClassModel::colour(attemptrun::verdict(a)); c.isValid())
                return c;
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Outcome ? QVariant(Qt::AlignCenter) : QVariant();
    default:
        return {};
    }
}

QVariant AttemptsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Time:
        return QStringLiteral("Tid");
    case Outcome:
        return QStringLiteral("Utfall");
    case Sentence:
        return QStringLiteral("Hur det gick");
    case Changes:
        return QStringLiteral("Ändrat sedan förra");
    }
    return {};
}
