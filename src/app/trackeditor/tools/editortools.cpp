/*
 * Builds the fixed set of tools and finds one by its name. The constructor hands each tool to add,
 * which takes ownership and gives back a reference; the brush's is kept as initial_. That pointer
 * stays good while tools_ grows, since the vector moves the unique_ptrs and not the tools they
 * own.
 */
#include "app/trackeditor/tools/editortools.h"

#include "app/trackeditor/tools/dragtools.h"
#include "app/trackeditor/tools/filltool.h"
#include "app/trackeditor/tools/painttools.h"
#include "app/trackeditor/tools/pickertool.h"
#include "app/trackeditor/tools/shapetools.h"

EditorTools::EditorTools()
{
    using Look = EditorTool::Look;
    add(std::make_unique<PickerTool>(Look{QStringLiteral("Pipett"), Qt::Key_I}));
    initial_ = &add(std::make_unique<BrushTool>(Look{QStringLiteral("Pensel"), Qt::Key_B},
                                                BrushTool::Paints::Ground));
    // The eraser is a second BrushTool that puts down wall.
    add(std::make_unique<BrushTool>(Look{QStringLiteral("Sudd"), Qt::Key_E},
                                    BrushTool::Paints::Wall));
    add(std::make_unique<LineTool>(Look{QStringLiteral("Linje"), Qt::Key_L}));
    add(std::make_unique<RectangleTool>(Look{QStringLiteral("Rektangel"), Qt::Key_R}));
    add(std::make_unique<FillTool>(Look{QStringLiteral("Hink"), Qt::Key_F}));
    add(std::make_unique<StartTool>(Look{QStringLiteral("Start"), Qt::Key_S, Qt::SizeAllCursor}));
    // The last argument is the barrier's place in the track's list, one less than the number on
    // the button.
    add(std::make_unique<BarrierTool>(Look{QStringLiteral("Bom 1"), Qt::Key_1, Qt::SizeAllCursor},
                                      0));
    add(std::make_unique<BarrierTool>(Look{QStringLiteral("Bom 2"), Qt::Key_2, Qt::SizeAllCursor},
                                      1));
}

EditorTools::~EditorTools() = default;

EditorTool &EditorTools::add(std::unique_ptr<EditorTool> tool)
{
    tools_.push_back(std::move(tool));
    return *tools_.back();
}

EditorTool *EditorTools::find(const QString &name) const
{
    // The name must match exactly; the tool found is still owned by tools_.
    for (const std::unique_ptr<EditorTool> &tool : tools_)
        if (tool->name() == name)
            return tool.get();
    return nullptr;
}
