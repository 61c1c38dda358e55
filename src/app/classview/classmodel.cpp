/*
 * Holds the checked files of a class and answers a table view's questions about them. Rows come
 * one at a time through add, in the order the checks end, each with its index in the folder so
 * that filesInOrder can restore that order. The columns are a fixed block followed by own_ and,
 * with a course, two more; own_ is either fixed by the course or grows with the files. data sends
 * track cells to trackData and answers for the other columns itself, and SortRole gives values
 * made for comparing rather than for showing.
 */
#include "app/classview/classmodel.h"

#include "drive/classtable.h"
#include "drive/coursetable.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>

using namespace Qt::StringLiterals;

void ClassModel::clear()
{
    beginResetModel();
    rows_.clear();
    // Worked out inside the reset, as it changes the number of columns. Without a course this
    // empties own_, and the files added afterwards bring their columns back.
    own_ = courseColumns();
    endResetModel();
}

void ClassModel::setCourse(std::shared_ptr<const Course> course, QDate today)
{
    course_ = std::move(course);
    today_ = today;
    // Has to come after course_ is set, since clear takes the new columns from it.
    clear();
}

QList<classtable::OwnColumn> ClassModel::courseColumns() const
{
    QList<classtable::OwnColumn> columns;
    if (!course_)
        return columns;
    const QStringList labels = coursetable::labels(*course_);
    for (qsizetype i = 0; i < course_->tracks.size(); ++i) {
        const CourseTrack &t = course_->tracks[i];
        if (!t.isBuiltin())
            columns.append({t.identity, t.name, labels[i]});
    }
    return columns;
}

// Needs a course and a valid index. A built-in track has its fixed column, so built-in track 3 is
// in column 3. Another track's column follows from how many such tracks stand before it: in a
// course of own, built-in, own, index 2 has one before it and gives FirstOwn + 1. This has to
// count in the same order as courseColumns.
int ClassModel::courseColumn(qsizetype index) const
{
    const CourseTrack &t = course_->tracks.at(index);
    if (t.isBuiltin())
        return FirstTrack + t.builtin - 1;
    int own = 0;
    for (qsizetype i = 0; i < index; ++i)
        own += course_->tracks[i].isBuiltin() ? 0 : 1;
    return FirstOwn + own;
}

void ClassModel::addOwnColumns(const FileCheck &file)
{
    if (course_)
        return; // the course's tracks are the columns
    for (const FileCheck::OwnTrack &o : file.own) {
        const auto known = [&](const classtable::OwnColumn &c) { return c.identity == o.identity; };
        if (std::any_of(own_.cbegin(), own_.cend(), known))
            continue;
        // The new order is worked out on a copy, because beginInsertColumns must be told the final
        // place while own_ still has its old size. One column is inserted at a time, so that a
        // single position describes the change.
        QList<classtable::OwnColumn> columns = own_;
        columns.append({o.identity, o.name, {}});
        columns = classtable::ordered(columns);
        const int at =
            int(std::find_if(columns.cbegin(), columns.cend(), known) - columns.cbegin());
        beginInsertColumns({}, FirstOwn + at, FirstOwn + at);
        own_ = columns;
        endInsertColumns();
        // A second track of the same name changes the other one's heading too.
        emit headerDataChanged(Qt::Horizontal, FirstOwn, FirstOwn + int(own_.size()) - 1);
    }
}

void ClassModel::add(int index, const FileCheck &file)
{
    // The columns come before the row: each insertion has to be finished before the next begins,
    // and the new row then finds the columns for its tracks in place.
    addOwnColumns(file);
    const int row = rowCount();
    beginInsertRows({}, row, row);
    rows_.emplace_back(index, file);
    endInsertRows();
}

std::vector<FileCheck> ClassModel::filesInOrder() const
{
    // Sorts a copy, so the rows that the view shows stay where they are and the files can be moved
    // out of the copy. The comparison looks at the folder index alone.
    auto rows = rows_;
    std::sort(rows.begin(), rows.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<FileCheck> files;
    for (auto &r : rows)
        files.push_back(std::move(r.second));
    return files;
}

int ClassModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows; columnCount answers in the
    // same way.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ClassModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount + int(own_.size()) + (course_ ? 2 : 0);
}

QVariant ClassModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FileCheck &f = file(index.row());
    const int column = index.column();
    // The track columns are settled first and with every role, so the handling of an unreadable
    // file below concerns the remaining columns; trackData has its own.
    if (column >= FirstTrack && column < Stars) {
        const int track = column - FirstTrack + 1;
        return trackData(f, f.tracks.at(static_cast<size_t>(track - 1)), u"Bana %1"_s.arg(track),
                         role);
    }
    if (isOwnColumn(column)) {
        const classtable::OwnColumn &c = ownColumn(column);
        const FileCheck::OwnTrack *o = classtable::ownTrack(f, c.identity);
        // No work on the track is as a track without a list.
        return trackData(f, o ? o->track : FileCheck::Track{}, c.name, role);
    }

    if (role == Qt::AccessibleTextRole) {
        // A screen reader says the cell's name when it comes to it: whose row it is first.
        const QString shown = data(index, Qt::DisplayRole).toString();
        if (column == Owner)
            return spokenOwner(f);
        return u"%1, %2: %3"_s.arg(spokenOwner(f),
                                   headerData(column, Qt::Horizontal).toString(), shown);
    }
    if (f.error && role == Qt::BackgroundRole)
        return errorBrush();
    if (f.error && role == Qt::ToolTipRole)
        return *f.error;
    const bool standingColumn = course_ && column >= reachedColumn();
    // Stars are not negative in the track cells' sort values either, so -1 keeps unreadable files
    // together at one end of the sorting.
    if (f.error && role == SortRole && (column == Stars || standingColumn))
        return -1; // below every file that can be read
    // Nothing is kept between calls: the standing is worked out again for each cell and role, from
    // the course, the file and the day given to setCourse.
    if (standingColumn && !f.error) {
        const CourseStanding standing = coursetable::standing(*course_, f, today_);
        const bool reached = column == reachedColumn();
        if (role == Qt::DisplayRole)
            return reached ? QVariant(standing.reached)
                           : QVariant(coursetable::furthest(*course_, standing));
        // The shown text would sort by the track's name, so the number of its place is given
        // instead.
        if (role == SortRole) // the furthest by its place in the course
            return reached ? standing.reached : standing.furthestOpen;
        if (role == Qt::ToolTipRole && reached)
            return standing.progressText;
        if (role == Qt::TextAlignmentRole && reached)
            return int(Qt::AlignCenter);
        return {};
    }
    switch (column) {
    case Owner:
        if (role == Qt::DisplayRole || role == SortRole || role == Qt::ToolTipRole)
            return f.owner;
        break;
    case Stars:
        if (role == Qt::DisplayRole || role == SortRole)
            return f.error   ? QVariant()
                   : course_ ? QVariant(coursetable::stars(*course_, f))
                             : QVariant(f.totalStars());
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        break;
    case File:
        if (role == Qt::DisplayRole || role == SortRole)
            return f.fileName;
        break;
    case Error:
        if (role == Qt::DisplayRole || role == SortRole)
            return f.error.value_or(QString());
        break;
    default:
        break;
    }
    return {};
}

QString ClassModel::spokenOwner(const FileCheck &file)
{
    return file.owner.isEmpty() ? file.fileName : file.owner;
}

QColor ClassModel::colour(classtable::Verdict verdict)
{
    using classtable::Verdict;
    switch (verdict) {
    case Verdict::Goal:
        // An invalid colour stands for no background, and callers test isValid before they use it.
        return {};
    case Verdict::NoLog:
        return {255, 246, 170};
    case Verdict::Crash:
        return {255, 200, 200};
    case Verdict::Ended:
        return {255, 218, 160};
    case Verdict::Stopped:
        return {228, 208, 250};
    case Verdict::TooLong:
        return {190, 218, 255};
    case Verdict::NotRun:
        return {200, 236, 218};
    case Verdict::NoList:
        return {238, 238, 238};
    case Verdict::NoTrack:
        return {214, 214, 214};
    }
    return {};
}

QBrush ClassModel::errorBrush()
{
    // Hatched, so that it is no crash's colour to anyone.
    return QBrush(QColor(215, 80, 80), Qt::BDiagPattern);
}

QFont ClassModel::trackFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

QString ClassModel::starsText(int stars)
{
    // Up to three stars are written out and more are counted, so 2 gives "★★" and 7 gives "★×7".
    // Zero or less gives an empty text, which trackData takes as a sign to leave out the space
    // before the verdict.
    if (stars <= 3)
        return QString(std::max(stars, 0), QChar(u'★'));
    return u"★×%1"_s.arg(stars);
}

QVariant ClassModel::trackData(const FileCheck &f, const FileCheck::Track &t, const QString &name,
                               int role) const
{
    if (f.error) {
        if (role == SortRole)
            return -1;
        if (role == Qt::AccessibleTextRole)
            return u"%1, %2: filen kan inte läsas"_s.arg(spokenOwner(f), name);
        return role == Qt::BackgroundRole ? QVariant(errorBrush()) : QVariant();
    }
    if (t.attempts.total && (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)) {
        // The pupil's way there follows what became of the list.
        FileCheck::Track without = t;
        without.attempts = {};
        QString text = trackData(f, without, name, role).toString();
        if (!text.endsWith(u'.'))
            text += u'.';
        return text + u' ' + classtable::attemptsText(t.attempts);
    }
    // A negative count is shown and sorted as no stars.
    const int stars = std::max(t.storedStars, 0);
    const classtable::Verdict verdict = classtable::verdict(t);
    switch (role) {
    case Qt::DisplayRole: {
        const QString starText = starsText(stars);
        QString text = starText.isEmpty() ? classtable::sign(verdict)
                                          : starText + u' ' + classtable::sign(verdict);
        if (t.trackChanged)
            text += u' ' + classtable::changedSign();
        if (t.hintsOpened > 0)
            text += u' ' + classtable::hintsSign(t.hintsOpened);
        return text;
    }
    case Qt::ToolTipRole: {
        // What was changed and which hints were opened come first as sentences of their own, and
        // the verdict's text follows them.
        QString changed = t.trackChanged ? classtable::changedText() + u". "_s : QString();
        if (t.hintsOpened > 0)
            changed += classtable::hintsText(t.hintsOpened) + u". "_s;
        if (verdict == classtable::Verdict::NotRun)
            return changed + u"Aldrig kört av eleven. "_s + classtable::failureText(t);
        if (t.failing())
            return changed + classtable::failureText(t);
        return changed + (verdict == classtable::Verdict::NoList ? u"Inget program."_s
                                                                 : u"Programmet når målet."_s);
    }
    case Qt::AccessibleTextRole: {
        QString text = u"%1, %2: %3, %4"_s.arg(
            spokenOwner(f), name, stars == 1 ? u"1 stjärna"_s : u"%1 stjärnor"_s.arg(stars),
            classtable::meaning(verdict));
        if (t.trackChanged)
            text += u", "_s + classtable::changedMeaning();
        if (t.hintsOpened > 0)
            text += u", "_s + classtable::hintsText(t.hintsOpened);
        if (t.failing())
            text += u". "_s + classtable::failureText(t);
        return text;
    }
    case Qt::BackgroundRole: {
        const QColor c = colour(verdict);
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::FontRole:
        return trackFont();
    // Doubling leaves room for the last bit without upsetting the order of stars: three stars on a
    // failing list give 6, two stars on a list that does not fail give 5, and two on a failing one
    // give 4.
    case SortRole:
        // Stars first; among equal stars a list that reaches the goal counts more.
        return qint64(stars) * 2 + (t.failing() ? 0 : 1);
    default:
        return {};
    }
}

QVariant ClassModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The course's two columns lie after own_, so they are told apart by position. Other roles
    // than the two answered here go on to the base class further down.
    if (orientation == Qt::Horizontal && course_ && section >= reachedColumn() &&
        section < columnCount()) {
        const bool reached = section == reachedColumn();
        if (role == Qt::DisplayRole)
            return reached ? u"klara"_s : u"längst"_s;
        if (role == Qt::ToolTipRole)
            return reached ? u"Kursens banor som eleven har klarat"_s
                           : u"Den sista av kursens banor som är öppen för eleven"_s;
    }
    if (orientation == Qt::Horizontal && isOwnColumn(section)) {
        if (role == Qt::DisplayRole)
            return ownColumn(section).label;
        if (role == Qt::ToolTipRole)
            return u"Banfilens bana %1"_s.arg(ownColumn(section).name);
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Owner:
        return u"Ägare"_s;
    case Stars:
        return u"Stjärnor"_s;
    case File:
        return u"Fil"_s;
    case Error:
        return u"Fel"_s;
    // The headings of own tracks and of the course have been returned above, so a column of the
    // table that gets here is a built-in track's.
    default:
        return u"Bana %1"_s.arg(section - FirstTrack + 1);
    }
}
