#pragma once

#include <QString>

/// What the window keeps of one of its file dialogs between commands; the dialog itself is
/// shown through the Prompter.
struct FileDialogSettings
{
    QString title;
    QString filter;        ///< Qt form: "Kurvleksfiler (*.kvl)"
    QString defaultSuffix; ///< without the dot
    QString initialDir;
};
