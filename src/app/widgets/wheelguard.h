#pragma once

class QWidget;

/// A turn of the mouse wheel over a spin box or a slider changes its value only while it has
/// the keyboard focus: a wheel rolled to scroll a panel never changes a value by passing over
/// it. Without the focus the turn goes on to the panel, which scrolls.
namespace wheelguard {

/// Guards every spin box and slider in `root` now (scroll bars keep their wheel). Each such
/// field takes the focus by a click or Tab only, never by the wheel.
void guard(QWidget *root);

} // namespace wheelguard
