#pragma once

#include <QTranslator>

/// QCommandLineParser's own texts in Swedish ("Användning:", "Flaggor:", the help and version
/// options, its error messages), for both programs. The window's catalogue is only loaded with
/// the window; a line on the terminal comes before that, and kurvlek-drive has no window at all.
class ParserTexts : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};
