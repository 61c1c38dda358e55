/*
 * Judges each edit of the field's text as it is made, and reports refused input and Enter as
 * signals. The conversions both ways use plain digits without the locale, so text and value agree.
 */
#include "app/valuefield.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <algorithm>

namespace {

// True for an empty text as well, which validate() has handled before it asks.
bool digitsOnly(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

ValueField::ValueField(QWidget *parent) : QSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::inputRejected, this, [this] {
        QToolTip::showText(mapToGlobal(QPoint(0, height())), notice(), this);
        emit refused();
    });
}

QString ValueField::notice() const
{
    return QStringLiteral("Skriv bara siffror, ett heltal från %1 till %2.")
        .arg(minimum())
        .arg(maximum());
}

QValidator::State ValueField::validate(QString &input, int &) const
{
    if (input.isEmpty())
        return QValidator::Intermediate;
    // Nine digits are far beyond any maximum here; longer texts are refused unconverted.
    if (!digitsOnly(input) || input.size() > 9)
        return QValidator::Invalid;
    const qint64 v = input.toLongLong();
    if (v > maximum())
        return QValidator::Invalid;
    // Too small may still grow: with a range of 10 to 200, "5" can become "50" and is let stand,
    // while "201" is refused.
    return v < minimum() ? QValidator::Intermediate : QValidator::Acceptable;
}

int ValueField::valueFromText(const QString &text) const
{
    return text.toInt();
}

QString ValueField::textFromValue(int value) const
{
    return QString::number(value);
}

void ValueField::keyPressEvent(QKeyEvent *event)
{
    QSpinBox::keyPressEvent(event); // Enter takes the typed text as the value
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The base class leaves Enter ignored; accepting it keeps the key from going on to the
        // parent widget.
        event->accept();
        emit entered();
    }
}
