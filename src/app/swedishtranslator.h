#pragma once

#include <QTranslator>

/// Swedish for the texts Qt draws itself: the file dialogs, the context menus of text fields
/// and the standard buttons. Qt's own Swedish catalogue is not installed everywhere and misses
/// many of these, so the program carries the few it shows.
class SwedishTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};
