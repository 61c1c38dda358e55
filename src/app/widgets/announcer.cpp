#include "app/widgets/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AnnouncerAccessible : public QAccessibleWidget
{
public:
    // From Qt 6.8 the announcement says the sentence; a notification appearing as well would
    // make a screen reader say it twice.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    explicit AnnouncerAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}
#else
    explicit AnnouncerAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Notification) {}
#endif

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Announcer *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *announcerFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer") && object && object->isWidgetType())
        return new AnnouncerAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void Announcer::installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    installAccessibility();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // On view for the bus (a hidden object is not "showing"), too small to be seen.
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::say(const QString &text)
{
    if (text.isEmpty()) {
        clear();
        return;
    }
    // Hidden first, so that the sentence appears anew even when it is the same as the last.
    hide();
    text_ = text;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    show();
    raise();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, text);
    QAccessible::updateAccessibility(&event);
#endif
}

void Announcer::clear()
{
    if (text_.isEmpty() && isHidden())
        return;
    hide();
    text_.clear();
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}
