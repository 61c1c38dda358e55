#include "app/widgets/wheelguard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace wheelguard {

namespace {

/// Lets a wheel turn through to the widget only while it has the focus; otherwise the turn is
/// left unaccepted, so the application hands it to the parents (a scroll area scrolls).
class Guard : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        const auto *field = static_cast<QWidget *>(watched);
        if (field->hasFocus())
            return false;
        event->ignore();
        return true;
    }
};

void guardOne(QWidget *field, Guard *guard)
{
    field->setFocusPolicy(Qt::StrongFocus); // not Qt::WheelFocus
    field->removeEventFilter(guard);         // guarded once, however often guard() is called
    field->installEventFilter(guard);
}

} // namespace

void guard(QWidget *root)
{
    // Found by name: Guard has no meta-object of its own for a cast to tell it apart.
    const QString name = QStringLiteral("wheelguard");
    auto *g = static_cast<Guard *>(root->findChild<QObject *>(name, Qt::FindDirectChildrenOnly));
    if (!g) {
        g = new Guard(root);
        g->setObjectName(name);
    }
    for (QAbstractSpinBox *box : root->findChildren<QAbstractSpinBox *>())
        guardOne(box, g);
    for (QAbstractSlider *slider : root->findChildren<QAbstractSlider *>())
        if (!qobject_cast<QScrollBar *>(slider))
            guardOne(slider, g);
}

} // namespace wheelguard
