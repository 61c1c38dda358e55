#pragma once

#include <QScreen>
#include <QWidget>

/// Puts a dialog in the middle of the screen its owner window is on, not over the owner: the
/// about box and the speed dialog open there wherever the main window stands.
inline void centreOnScreen(QWidget &dialog)
{
    const QWidget *owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QScreen *screen = owner ? owner->screen() : dialog.screen();
    if (!screen)
        return;
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
}
