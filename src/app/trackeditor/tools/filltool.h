#pragma once

#include "app/trackeditor/tools/editortool.h"

/// "Hink": a click fills the ground under it, as far as it reaches, with the chosen ground; one
/// step.
class FillTool : public EditorTool
{
public:
    using EditorTool::EditorTool;
    bool press(ToolContext &context, QPoint p) override;
    bool paintsMask() const override { return true; }
    bool paintsGround() const override { return true; }
};
