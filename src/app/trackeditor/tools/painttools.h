#pragma once

#include "app/trackeditor/tools/editortool.h"

#include <QRect>
#include <QRgb>

/// A round brush of the chosen size drawn on the mask from `from` to `to` in `colour`, within
/// the stroke under way.
void paintSegment(ToolContext &context, QPoint from, QPoint to, QRgb colour);

/// "Pensel" and "Sudd": the pointer paints as it drags, the brush the chosen size; the whole
/// stroke is one step.
class BrushTool : public EditorTool
{
public:
    /// What the brush puts down: the chosen ground, or wall (the eraser).
    enum class Paints
    {
        Ground,
        Wall
    };

    BrushTool(Look look, Paints paints) : EditorTool(std::move(look)), paints_(paints) {}

    bool press(ToolContext &context, QPoint p) override;
    void move(ToolContext &context, QPoint from, QPoint to) override;
    void release(ToolContext &context, QPoint p) override;
    bool paintsMask() const override { return true; }
    bool paintsGround() const override { return paints_ == Paints::Ground; }

private:
    QRgb colour(const ToolContext &context) const;

    Paints paints_;
};
