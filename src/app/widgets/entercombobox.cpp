/*
 * Turns Return or Enter, the number pad's included, into entered(); with Ctrl, Shift or Alt held
 * it goes to QComboBox like other keys.
 */
#include "app/widgets/entercombobox.h"

#include <QKeyEvent>

EnterComboBox::EnterComboBox(QWidget *parent) : QComboBox(parent) {}

void EnterComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain) {
        event->accept();
        emit entered();
        return;
    }
    QComboBox::keyPressEvent(event);
}
