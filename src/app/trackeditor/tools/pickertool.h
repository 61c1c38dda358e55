#pragma once

#include "app/trackeditor/tools/editortool.h"

/// "Pipett": a click takes the road's colour from the picture, for the draft.
class PickerTool : public EditorTool
{
public:
    using EditorTool::EditorTool;
    bool press(ToolContext &context, QPoint p) override;
};
