#include "drive/orderedjson.h"

#include <QJsonArray>
#include <QJsonDocument>

OrderedJson &OrderedJson::add(QLatin1StringView key, const QJsonValue &v)
{
    return addJson(key, value(v));
}

OrderedJson &OrderedJson::addJson(QLatin1StringView key, const QByteArray &json)
{
    if (!body_.isEmpty())
        body_ += ',';
    body_ += value(QString(key)) + ':' + json;
    return *this;
}

QByteArray OrderedJson::value(const QJsonValue &v)
{
    // A document must be an array or an object: write the value as the one element of an
    // array and take the brackets off.
    QByteArray json = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    json = json.mid(1, json.size() - 2);
    // Outside strings JSON has no such characters, so every one found is inside a string.
    json.replace("\xE2\x80\xA8", "\\u2028");
    json.replace("\xE2\x80\xA9", "\\u2029");
    return json;
}

QByteArray OrderedJson::list(const QList<QByteArray> &items)
{
    return "[" + items.join(',') + "]";
}
