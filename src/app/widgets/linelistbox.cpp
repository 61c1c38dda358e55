#include "app/widgets/linelistbox.h"

#include "app/widgets/lines.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace {

/// Room on the left of every line for the running line's arrow.
constexpr int markWidth = 14;

/// Draws each line a little to the right, the arrow of the running line in front of it and
/// the failed line in red.
class LineMarkDelegate : public QStyledItemDelegate
{
public:
    explicit LineMarkDelegate(LineListBox &list) : QStyledItemDelegate(&list), list_(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        o.rect.setLeft(o.rect.left() + markWidth);
        const bool failed = index.row() == list_.failedLine();
        if (failed) {
            painter->fillRect(o.rect, QColor(255, 220, 220));
            o.palette.setColor(QPalette::Text, QColor(190, 0, 0));
            o.palette.setColor(QPalette::HighlightedText, QColor(255, 235, 235));
            o.palette.setColor(QPalette::Highlight, QColor(190, 0, 0));
            o.font.setBold(true);
        }
        QStyledItemDelegate::paint(painter, o, index);
        if (index.row() == list_.runningLine()) {
            const QRect r = option.rect;
            const double cy = r.center().y() + 0.5;
            const double x = r.left() + 2;
            QPainterPath arrow;
            arrow.moveTo(x, cy - 5);
            arrow.lineTo(x + markWidth - 4, cy);
            arrow.lineTo(x, cy + 5);
            arrow.closeSubpath();
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->fillPath(arrow, QColor(0, 110, 200));
            painter->restore();
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize text = QStyledItemDelegate::sizeHint(option, index);
        return QSize(text.width() + markWidth, std::max(text.height(), list_.rowHeight()));
    }

private:
    LineListBox &list_;
};

} // namespace

LineListBox::LineListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every line is one line of text in the same font: the list need not measure each of them
    // (a list of 100 000 lines from a file fills five times faster).
    setUniformItemSizes(true);
    setItemDelegate(new LineMarkDelegate(*this));
}

void LineListBox::setRowHeight(int pixels)
{
    rowHeight_ = pixels;
    doItemsLayout();
}

void LineListBox::setRunningLine(int row)
{
    if (row == runningLine_)
        return;
    const auto repaintRow = [this](int r) {
        if (QListWidgetItem *line = item(r))
            viewport()->update(visualItemRect(line));
    };
    repaintRow(runningLine_);
    runningLine_ = row;
    repaintRow(row);
    if (QListWidgetItem *line = item(row))
        scrollToItem(line);
}

void LineListBox::setFailedLine(int row)
{
    const QListWidgetItem *line = item(row);
    failed_ = line ? QPersistentModelIndex(indexFromItem(line)) : QPersistentModelIndex();
    failedText_ = line ? line->text() : QString();
    viewport()->update();
}

int LineListBox::failedLine() const
{
    if (!failed_.isValid() || failed_.data().toString() != failedText_)
        return -1;
    return failed_.row();
}

QItemSelectionModel::SelectionFlags LineListBox::selectionCommand(const QModelIndex &index,
                                                                  const QEvent *event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void LineListBox::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    // Only a click on a line loads it into the editor; the empty part below the lines is no line.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit userClicked();
}

void LineListBox::keyPressEvent(QKeyEvent *event)
{
    // Space and Enter pick the line with the focus, like a click on it: in a list of one line
    // no arrow key could change the selection.
    const int key = event->key();
    const bool pick = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (pick && plain && currentRow() >= 0) {
        event->accept();
        if (lines::selected(this) != currentRow())
            lines::select(this, currentRow());
        emit userClicked();
        return;
    }
    const int before = lines::selected(this);
    QListWidget::keyPressEvent(event);
    if (lines::selected(this) != before)
        emit userClicked();
}
