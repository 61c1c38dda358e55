// File names as bytes: a name that is no UTF-8 goes back to its very bytes, and is shown with
// them escaped.
#include "core/files/nativename.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(NativeName, EveryNameGoesBackToItsBytesAndIsShownWithTheStrayBytesEscaped)
{
    struct Case
    {
        QByteArray bytes;
        QString shown;
    };
    const Case cases[] = {
        {"anna.kvl", u"anna.kvl"_s},
        {"\xc3\x85sa.kvl", u"Åsa.kvl"_s},                // UTF-8
        {"\xc5sa-\xe4.kvl", u"\\xC5sa-\\xE4.kvl"_s},     // Latin-1
        {"elev \xf0\x9f\x98\x80", u"elev 😀"_s},          // outside the BMP
        {"\xc0\xaf", u"\\xC0\\xAF"_s},                   // an overlong "/"
        {"\xed\xa0\x80", u"\\xED\\xA0\\x80"_s},          // a surrogate as UTF-8
        {"\xe2\x82", u"\\xE2\\x82"_s},                   // cut short
        {"\xf4\x90\x80\x80", u"\\xF4\\x90\\x80\\x80"_s}, // above U+10FFFF
        {"a\xff\xc3\xa5", u"a\\xFFå"_s},
    };
    for (const Case &c : cases) {
        const QString text = nativename::decode(c.bytes);
        EXPECT_EQ(nativename::encode(text), c.bytes) << c.bytes.toStdString();
        EXPECT_EQ(nativename::shown(text), c.shown) << c.bytes.toStdString();
    }
    // Text that never came from bytes is UTF-8; a name typed "\xC5" is those four characters.
    EXPECT_EQ(nativename::encode(u"\\xC5.kvl"_s), QByteArray("\\xC5.kvl"));
}

TEST(NativeName, AFolderListsEveryNameAndEachOpensAgain)
{
    QTemporaryDir dir;
    const QByteArray name = "\xc5sa.kvl";
    const QString path = dir.path() + u'/' + nativename::decode(name);
    FILE *f = std::fopen(nativename::encode(path).constData(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    EXPECT_EQ(nativename::entries(dir.path()), QStringList{nativename::decode(name)});
    EXPECT_FALSE(nativename::isFolder(path));
    EXPECT_TRUE(nativename::isFolder(dir.path()));
    EXPECT_FALSE(nativename::entries(path));
}

} // namespace
