#pragma once

#include "app/trackeditor/tools/editortool.h"

#include <QRect>

/// A shape drawn from where the button went down to where it is let go: shown as it is dragged,
/// painted on the mask in the chosen ground when it is let go, one step.
class ShapeTool : public EditorTool
{
public:
    using EditorTool::EditorTool;

    bool press(ToolContext &context, QPoint p) override;
    void move(ToolContext &context, QPoint from, QPoint to) override;
    void release(ToolContext &context, QPoint p) override;
    bool paintsMask() const override { return true; }
    bool paintsGround() const override { return true; }

protected:
    /// Paints the shape from `from` to `to` on the mask, within the stroke under way.
    virtual void paint(ToolContext &context, QPoint from, QPoint to) const = 0;

    QPoint from_; ///< where the button went down
    QPoint to_;   ///< where the pointer is
};

/// "Linje": a line the brush's width.
class LineTool : public ShapeTool
{
public:
    using ShapeTool::ShapeTool;
    void paintPreview(QPainter &painter, const ToolContext &context) const override;

protected:
    void paint(ToolContext &context, QPoint from, QPoint to) const override;
};

/// "Rektangel": a filled rectangle.
class RectangleTool : public ShapeTool
{
public:
    using ShapeTool::ShapeTool;
    void paintPreview(QPainter &painter, const ToolContext &context) const override;

protected:
    void paint(ToolContext &context, QPoint from, QPoint to) const override;
};
