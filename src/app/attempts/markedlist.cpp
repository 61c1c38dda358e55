/*
 * Fills a list widget with numbered lines and dresses them by the marks handed in with them.
 * colour and word turn a mark into what is seen and what is spoken, and setLines applies both
 * while it builds the items.
 */
#include "app/attempts/markedlist.h"

using linediff::Mark;

MarkedList::MarkedList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformItemSizes(true);
}

QColor MarkedList::colour(Mark mark)
{
    switch (mark) {
    case Mark::Changed:
        return QColor(255, 236, 140);
    case Mark::New:
        return QColor(170, 230, 160);
    case Mark::Gone:
        return QColor(245, 170, 170);
    case Mark::Same:
        break;
    }
    return {};
}

QString MarkedList::word(Mark mark)
{
    switch (mark) {
    case Mark::Changed:
        return QStringLiteral("ändrad");
    case Mark::New:
        return QStringLiteral("ny");
    case Mark::Gone:
        return QStringLiteral("borta");
    case Mark::Same:
        break;
    }
    return {};
}

void MarkedList::setLines(const QStringList &lines, const QList<Mark> &marks)
{
    clear();
    lines_ = lines;
    marks_ = marks;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The line's own text is put in last, so that a "%1" inside it is not taken for a place to
        // fill.
        auto *item = new QListWidgetItem(QStringLiteral("%1  %2").arg(i + 1, 3).arg(lines[i]), this);
        const Mark m = mark(int(i));
        if (m == Mark::Same)
            continue;
        item->setBackground(colour(m));
        // The marks' backgrounds are fixed light colours, so the text is fixed too; a dark theme's
        // light text would be hard to read on them.
        item->setForeground(Qt::black);
        if (m == Mark::Gone) {
            QFont f = font();
            f.setStrikeOut(true);
            item->setFont(f);
        }
        item->setData(Qt::AccessibleTextRole,
                      QStringLiteral("Rad %1: %2, %3").arg(i + 1).arg(lines[i], word(m)));
    }
}

Mark MarkedList::mark(int row) const
{
    // A row beyond the marks counts as Same, which is how an empty list of marks leaves the lines
    // plain.
    return marks_.value(row, Mark::Same);
}
