#pragma once

#include "app/trackeditor/tools/editortool.h"

/// "Start": the truck is dragged, held where it was grabbed (by its centre when the press lies
/// off it), and the arrow keys move it; each drag one step. Its centre stays on the picture.
class StartTool : public EditorTool
{
public:
    using EditorTool::EditorTool;

    QString stepName() const override { return QStringLiteral("Flytta lastbilen"); }
    bool press(ToolContext &context, QPoint p) override;
    void move(ToolContext &context, QPoint from, QPoint to) override;
    bool moveBy(ToolContext &context, QPoint by) override;

private:
    /// Puts the truck's centre at `centre`, merged with the moves before it.
    void place(ToolContext &context, QPoint centre);

    QPoint grab_; ///< from the truck's centre to the pointer
};

/// "Bom 1" and "Bom 2": a press puts the barrier out there (held by its middle) or grabs it
/// where it is drawn; a drag moves it and the arrow keys nudge it, each drag one step. Barrier 2
/// waits for barrier 1.
class BarrierTool : public EditorTool
{
public:
    /// `index`: 0 for barrier 1, 1 for barrier 2.
    BarrierTool(Look look, int index) : EditorTool(std::move(look)), index_(index) {}

    QString stepName() const override;
    bool press(ToolContext &context, QPoint p) override;
    void move(ToolContext &context, QPoint from, QPoint to) override;
    bool moveBy(ToolContext &context, QPoint by) override;
    int barrier() const override { return index_; }

private:
    int index_;
    QPoint grab_; ///< from the drawn picture's corner to the pointer
};
