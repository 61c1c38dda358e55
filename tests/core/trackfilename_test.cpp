// The file name a new track is offered under, from its name.

#include "core/track/trackfilename.h"

#include <gtest/gtest.h>

// Compares whole proposed file names, suffix included, with expected ones.
TEST(TrackFileName, IsTheTracksNameWithTheSuffix)
{
    // Spaces collapse, but a newline becomes a dash; a name left empty once spaces or leading dots
    // go falls back to bana.
    const struct
    {
        const char *name;
        const char *file;
    } cases[] = {
        {"Skolgården", "Skolgården.kvbana"},
        {"  Runt   huset ", "Runt huset.kvbana"},
        {"Bana 1/2", "Bana 1-2.kvbana"},
        {"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i.kvbana"},
        {"rad\nett\x1b", "rad-ett-.kvbana"},
        {"..dold", "dold.kvbana"},
        {"", "bana.kvbana"},
        {"   ", "bana.kvbana"},
        {"...", "bana.kvbana"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(trackfilename::proposed(QString::fromUtf8(c.name)), QString::fromUtf8(c.file))
            << c.name;
    // The 100-character limit leaves out the suffix, so the result has 107.
    EXPECT_EQ(trackfilename::proposed(QString(300, u'x')), QString(100, u'x') + QStringLiteral(".kvbana"));
}
