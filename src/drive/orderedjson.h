#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QLatin1StringView>

/// A JSON object on one line with its keys in the order they are added (QJsonObject sorts
/// them). Every key and value is written by Qt's own JSON writer, so any text, characters
/// outside the Basic Multilingual Plane included, reads back exactly; U+2028 and U+2029 are
/// written as escapes, so that no reader that splits lines on them breaks the line.
class OrderedJson
{
public:
    OrderedJson &add(QLatin1StringView key, const QJsonValue &value);
    /// A value already written as JSON (an OrderedJson of its own, or a list of them).
    OrderedJson &addJson(QLatin1StringView key, const QByteArray &json);

    /// "{…}" without a line break.
    QByteArray toJson() const { return "{" + body_ + "}"; }

    /// One value as Qt writes it, compact, with the line separators escaped.
    static QByteArray value(const QJsonValue &value);
    /// "[…]" of values already written as JSON.
    static QByteArray list(const QList<QByteArray> &items);

private:
    QByteArray body_;
};
