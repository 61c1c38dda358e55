#include "app/widgets/valuefield.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {

bool digitsOnly(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool wholeNumberIn(const QString &text, int minimum, int maximum)
{
    // Nine digits are far beyond any maximum here; longer texts are not converted at all.
    if (text.isEmpty() || text.size() > 9 || !digitsOnly(text))
        return false;
    const qint64 v = text.toLongLong();
    return v >= minimum && v <= maximum;
}

constexpr QRgb markColor = qRgb(220, 0, 0);

} // namespace

ValueField::ValueField(QWidget *parent) : QSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &ValueField::textEdited);
    // The spin box would write its text at the first showing; the text is what counts here.
    lineEdit()->setText(textFromValue(value()));
}

QString ValueField::notice() const
{
    return QStringLiteral("Skriv bara siffror, ett heltal från %1 till %2.")
        .arg(minimum())
        .arg(maximum());
}

bool ValueField::hasValidText() const
{
    return wholeNumberIn(lineEdit()->text(), minimum(), maximum());
}

void ValueField::setValue(int value)
{
    // The spin box puts the number in without a signal of its line edit.
    QSpinBox::setValue(value);
    textEdited();
}

void ValueField::textEdited()
{
    judgeText();
    if (!valid_ && isVisible()) {
        QToolTip::showText(mapToGlobal(QPoint(0, height())), notice(), this);
    } else if (valid_ && QToolTip::isVisible() && QToolTip::text() == notice()) {
        QToolTip::hideText();
    }
}

void ValueField::judgeText()
{
    const bool valid = hasValidText();
    setToolTip(valid ? QString() : notice());
    setAccessibleDescription(valid ? QString() : notice());
    if (valid == valid_)
        return;
    valid_ = valid;
    update();
    emit validityChanged(valid);
}

template <typename Handler> void ValueField::keepingTheText(Handler handler)
{
    if (hasValidText()) {
        handler();
        return;
    }
    QLineEdit *edit = lineEdit();
    const QString typed = edit->text();
    const int cursor = edit->cursorPosition();
    handler();
    if (edit->text() != typed) {
        // As quietly as the spin box put its number in.
        const QSignalBlocker quiet(edit);
        edit->setText(typed);
        edit->setCursorPosition(cursor);
    }
    judgeText();
}

QValidator::State ValueField::validate(QString &input, int &) const
{
    // Never Invalid: the line edit would drop the refused characters and keep the rest.
    return wholeNumberIn(input, minimum(), maximum()) ? QValidator::Acceptable
                                                      : QValidator::Intermediate;
}

void ValueField::fixup(QString &) const
{
    // Nothing is mended behind the pupil's back: the spin box would take out what it reads as
    // group separators, and "5,5" would be 55 after all.
}

int ValueField::valueFromText(const QString &text) const
{
    return text.toInt();
}

QString ValueField::textFromValue(int value) const
{
    return QString::number(value);
}

void ValueField::stepBy(int steps)
{
    // From a text that is no value an arrow brings the last value back, on view.
    QSpinBox::stepBy(steps);
    textEdited();
}

bool ValueField::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The line edit claims undo and redo even with nothing to take back: a pupil who
        // pressed Enter and sees the wrong line would press Ctrl+Z in vain.
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool redo = key->matches(QKeySequence::Redo) ||
                          key->keyCombination() == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        const bool undo = !redo && key->matches(QKeySequence::Undo);
        if ((undo && !lineEdit()->isUndoAvailable()) ||
            (redo && !lineEdit()->isRedoAvailable())) {
            event->ignore();
            return false;
        }
    }
    return QSpinBox::event(event);
}

void ValueField::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !hasValidText()) {
        // Taken by the spin box, the text would give way to the last value.
        selectAll();
        event->accept();
        emit entered();
        return;
    }
    QSpinBox::keyPressEvent(event); // Enter takes the typed text as the value
    if (enter) {
        event->accept();
        emit entered();
    }
}

void ValueField::focusOutEvent(QFocusEvent *event)
{
    keepingTheText([&] { QSpinBox::focusOutEvent(event); });
}

void ValueField::hideEvent(QHideEvent *event)
{
    keepingTheText([&] { QSpinBox::hideEvent(event); });
}

void ValueField::showEvent(QShowEvent *event)
{
    keepingTheText([&] { QSpinBox::showEvent(event); });
}

void ValueField::paintEvent(QPaintEvent *event)
{
    QSpinBox::paintEvent(event);
    if (hasValidText())
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(markColor), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
