#include "app/widgets/announcer.h"

#include <QAccessible>
#include <QWidget>

void Announcer::say(QWidget *where, const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(where, text);
    QAccessible::updateAccessibility(&event);
#else
    where->setAccessibleDescription(text);
    if (!where->hasFocus())
        where->setFocus(Qt::OtherFocusReason);
#endif
}

void Announcer::clear(QWidget *where)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    where->setAccessibleDescription(QString());
#else
    Q_UNUSED(where);
#endif
}
