#pragma once

#include <QString>
#include <QWidget>

/// Tells a screen reader what has just happened where nothing of its own would: how a run
/// ended, where the truck is. It is an object of its own on the accessibility bus, with the
/// notification role and the sentence as its name; it draws nothing and takes no clicks.
///
/// Before Qt 6.8 a screen reader hears it as it appears (Orca reads a notification that starts
/// showing, by its name), so every sentence hides it and shows it again. From Qt 6.8 it also
/// sends an announcement. The sentence stays on the bus until it is cleared, so a screen reader
/// can find it again in the window; clear() takes it away once it no longer holds.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent = nullptr);

    void say(const QString &text);
    void clear();
    /// What was said last and not cleared since.
    QString text() const { return text_; }

    /// Makes the notification role known to Qt's accessibility (once for the program).
    static void installAccessibility();

private:
    QString text_;
};
