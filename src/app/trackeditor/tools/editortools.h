#pragma once

#include "app/trackeditor/tools/editortool.h"

#include <QString>
#include <memory>
#include <vector>

/// The track editor's tools, each registered once in the order of their buttons: the window
/// builds its buttons and keys from here and the picture asks the chosen one. A new tool is one
/// line in the constructor.
class EditorTools
{
public:
    EditorTools();
    ~EditorTools();

    const std::vector<std::unique_ptr<EditorTool>> &all() const { return tools_; }
    /// The tool whose button says `name`; null when there is none.
    EditorTool *find(const QString &name) const;
    /// The tool chosen when the editor opens.
    EditorTool &initial() const { return *initial_; }

private:
    EditorTool &add(std::unique_ptr<EditorTool> tool);

    std::vector<std::unique_ptr<EditorTool>> tools_;
    EditorTool *initial_ = nullptr;
};
