#pragma once

#include <QString>

class QWidget;

/// Tells a screen reader what has just happened where nothing of its own would: the end of a
/// run. From Qt 6.8 an announcement; before that the text becomes the description of the
/// control that has (or is given) the focus, which a screen reader reads as it changes.
class Announcer
{
public:
    static void say(QWidget *where, const QString &text);
    /// Takes back what was said about `where`, so that it is not read again later.
    static void clear(QWidget *where);
};
