/*
 * Puts the command line parser's own messages into Swedish by looking up the English source text
 * in a fixed table.
 */
#include "core/cli/parsertexts.h"

#include <cstring>

QString ParserTexts::translate(const char *context, const char *sourceText, const char *, int) const
{
    // Texts of other contexts get a null string, which Qt takes as "no translation here" and goes
    // on to other translators or the source text.
    if (!context || !sourceText || std::strcmp(context, "QCommandLineParser") != 0)
        return {};
    // Each %1 must stay in the Swedish, as the parser fills it in after the lookup.
    static const std::pair<const char *, const char *> texts[] = {
        {"Usage: %1", "Användning: %1"},
        {"[options]", "[flaggor]"},
        {"Options:", "Flaggor:"},
        {"Arguments:", "Argument:"},
        {"Displays help on commandline options.", "Visar hjälp om flaggorna."},
        {"Displays help including Qt specific options.",
         "Visar hjälp om flaggorna, också Qt:s egna."},
        {"Displays version information.", "Visar programmets version."},
        {"Unknown option '%1'.", "Okänd flagga \"%1\"."},
        {"Unknown options: %1.", "Okända flaggor: %1."},
        {"Missing value after '%1'.", "Värde saknas efter \"%1\"."},
        {"Unexpected value after '%1'.", "Oväntat värde efter \"%1\"."},
    };
    for (const auto &[english, swedish] : texts) {
        // The match is exact: a source text differing by one character stays English.
        if (std::strcmp(sourceText, english) == 0)
            return QString::fromUtf8(swedish);
    }
    return {};
}
