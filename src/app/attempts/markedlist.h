#pragma once

#include "core/program/linediff.h"

#include <QListWidget>

/// A list of instruction lines shown read-only, numbered, each line marked as linediff marks it
/// against another list: a changed line yellow, a new one green, a gone one red and struck
/// through. A screen reader hears the mark after the line.
class MarkedList : public QListWidget
{
    Q_OBJECT

public:
    explicit MarkedList(QWidget *parent = nullptr);

    /// `marks` one a line, or empty for none.
    void setLines(const QStringList &lines, const QList<linediff::Mark> &marks = {});
    const QStringList &lines() const { return lines_; }
    /// The mark of line `row`.
    linediff::Mark mark(int row) const;

    static QColor colour(linediff::Mark mark); ///< invalid for Same
    static QString word(linediff::Mark mark);  ///< "ändrad", "ny", "borta"; empty for Same

private:
    QStringList lines_;
    QList<linediff::Mark> marks_;
};
